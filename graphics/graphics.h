// SPDX-License-Identifier: MIT
// The routines of the main window that run a game and prepare its pictures.
#pragma once

#include "graphics/game_platform.h"
#include "rules/game_state.h"

namespace forms {
class PictureBox;
}

namespace kavrel {

// Runs one whole game on the record: reset, surfaces, window shown, frames,
// end sequence and final screen. May be entered again from the event pump
// of a running game.
void NewGame(GameState& state, GamePlatform& platform);

// Destroys the drawing surfaces held in the record, skipping handles never made.
void ReleaseSurfaces(GameState& state);

// Converts "bg.jpg", "Kavrel.jpg" and "Kavrel mask.jpg" in the executable's
// folder into BMP files beside them, through the two hidden picture boxes.
void PreparePictures(forms::PictureBox& Picture1, forms::PictureBox& Picture2);

}  // namespace kavrel
