// SPDX-License-Identifier: MIT
// The pictures a record must give, worked out with the blit model from the
// sheets: the frame, the crash, the boss destroyed and the two final screens.
#pragma once

#include "rules/game_state.h"
#include "tests/graphics/test_sheets.h"

namespace kavrel::test {

Canvas ExpectedFrame(const Sheets& sheets, const GameState& s);
Canvas ExpectedCrash(const Sheets& sheets, const GameState& s);
Canvas ExpectedBossDestroyed(const Sheets& sheets, const GameState& s);
Canvas ExpectedFinalScreen(const Sheets& sheets, bool lost);

// The first pixel that differs, for a readable failure; empty when equal.
std::string FirstDifference(const Canvas& actual, const Canvas& expected);

}  // namespace kavrel::test
