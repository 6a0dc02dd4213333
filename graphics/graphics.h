// SPDX-License-Identifier: MIT
// The routines of the main window that run a game and prepare its pictures.
#pragma once

#include <string_view>

#include "graphics/game_platform.h"
#include "graphics/surfaces.h"  // ReleaseSurfaces, which the main window calls at unload
#include "rules/game_state.h"

namespace forms {
class PictureBox;
class Picture;
}  // namespace forms

namespace kavrel {

// Runs one whole game on the record: reset, surfaces, window shown, frames,
// end sequence and final screen. May be entered again from the event pump
// of a running game: the new game then takes over the running loop at once
// (see game_loop.cpp).
void NewGame(GameState& state, GamePlatform& platform);

// Converts "bg.jpg", "Kavrel.jpg" and "Kavrel mask.jpg" into BMP files
// beside them, through the two hidden picture boxes. Without a folder it
// works in the executable's folder. Failures are forms::RuntimeError.
void PreparePictures(forms::PictureBox& Picture1, forms::PictureBox& Picture2);
void PreparePictures(forms::PictureBox& Picture1, forms::PictureBox& Picture2,
                     std::string_view folder);

// The converted background, for the main window's Picture at activation.
forms::Picture LoadConvertedBackground();
forms::Picture LoadConvertedBackground(std::string_view folder);

// Deletes the converted background at unload, after ReleaseSurfaces.
void DeleteConvertedBackground();
void DeleteConvertedBackground(std::string_view folder);

}  // namespace kavrel
