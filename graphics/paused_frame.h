// SPDX-License-Identifier: MIT
// A paused game's last frame with the "PAUSED" mark over it. The two are put
// together off screen and reach the window in one blit, so the mark never
// flickers and never touches the game's own surfaces: the game resumes on
// exactly the frame it left.
#pragma once

#include "platform/winapi/winapi.h"

namespace kavrel {

class PausedFrame {
 public:
  PausedFrame() = default;
  ~PausedFrame();
  PausedFrame(const PausedFrame&) = delete;
  PausedFrame& operator=(const PausedFrame&) = delete;

  // The frame (the back buffer) and the mark in the middle of the play area,
  // onto the window. Without the mark's pictures, the frame alone.
  void Show(win::HDC window, win::HDC frame);

 private:
  struct Surface {
    win::HDC dc = 0;
    win::HBITMAP bitmap = 0;
  };
  bool Ready(win::HDC frame);
  static Surface Make(win::HDC like, win::HBITMAP bitmap);
  static void Release(Surface& surface);

  bool tried_ = false;
  Surface scratch_, mark_, mask_;
  int mark_width_ = 0;
  int mark_height_ = 0;
};

}  // namespace kavrel
