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

// A game runs its frames on the record now: started by NewGame and not yet
// in its end sequence.
bool GameRunning(const GameState& state);

// A paused game runs no frame, plays no sound and lets no game time pass:
// its frame resumes with the time it had left, so the next frame is a
// normal one. The window's events go on meanwhile, New Game among them,
// which starts its game unpaused. Both do nothing unless a game runs.
void PauseGame(GameState& state);
void ResumeGame(GameState& state);
bool GamePaused(const GameState& state);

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
