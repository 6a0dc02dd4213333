// SPDX-License-Identifier: MIT
// The four drawing surfaces of a game: sprite sheet, mask sheet, background
// and back buffer, held in the record's handles.
#pragma once

#include "graphics/game_platform.h"
#include "graphics/play_area.h"
#include "rules/game_state.h"

namespace kavrel {

// Releases an earlier set, then makes the surfaces compatible with the main
// window and loads the three sheets from the BMP files in platform.AppPath().
// A sheet that does not load leaves its surface with its empty bitmap.
void CreateSurfaces(GameState& state, GamePlatform& platform);

// Destroys the drawing surfaces held in the record, skipping handles never
// made, and leaves the handles 0.
void ReleaseSurfaces(GameState& state);

}  // namespace kavrel
