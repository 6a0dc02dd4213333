// SPDX-License-Identifier: MIT
// Composing a frame in the back buffer and the pictures that end a game.
// Each routine asks the platform for the window's device context when it
// runs; nothing keeps it.
#pragma once

#include "graphics/game_platform.h"
#include "rules/game_state.h"

namespace kavrel {

// Background, enemy shot, enemy, player's shot and craft into the back
// buffer, then the whole buffer to the window in one blit.
void DrawFrame(const GameState& state, GamePlatform& platform);

// Straight onto the window, over whatever it shows.
void DrawCrash(const GameState& state, GamePlatform& platform);
void DrawBossDestroyed(const GameState& state, GamePlatform& platform);
void DrawFinalScreen(const GameState& state, GamePlatform& platform, bool lost);

}  // namespace kavrel
