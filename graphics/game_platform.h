// SPDX-License-Identifier: MIT
// What a running game takes from the platform besides the blits: the clock,
// the event pump and the wait, the keys, the random source, sound, the
// gamepads' rumble, and the main window.
// The running game hands in the real one; tests hand in fakes and move the
// clock themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/play_area.h"
#include "platform/winapi/winapi.h"

namespace forms {
class Form;
}

namespace kavrel {

class GamePlatform {
 public:
  virtual ~GamePlatform() = default;
  virtual win::DWORD Clock() = 0;                                   // ms, wraps as timeGetTime
  virtual void PumpEvents() = 0;                                    // let pending window events run
  virtual bool KeyHeld(int virtualKey) = 0;                         // GetAsyncKeyState, bit 15
  virtual float Random() = 0;                                       // uniform in [0, 1)
  virtual std::int32_t PlaySoundFile(const std::string& path) = 0;  // sndPlaySoundA, SND_ASYNC
  virtual win::HDC WindowDC() = 0;    // the main window's, asked each time
  virtual void ShowWindow() = 0;      // visible and active
  virtual std::string AppPath() = 0;  // no trailing separator
  virtual void HoldEndPicture() = 0;  // the end picture for about a second, no events run

  // Frame timing for whoever wants to measure it; the game loop calls these
  // and ignores them otherwise. FrameStarted gets the clock value the frame's
  // deadline was taken from and must not allocate.
  virtual void GameStarted() {}
  virtual void FrameStarted(win::DWORD now) { (void)now; }
  virtual void GameEnded() {}

  // The frame's wait. Lets pending window events run like PumpEvents, but
  // first sleeps until an event arrives or the clock reaches the deadline
  // (compared as the loop compares, across the wraps); a deadline already
  // passed does not sleep. WaitForAnyEvent sleeps until an event alone, for
  // a paused game. Without a clock of their own to sleep on, both pump.
  virtual void WaitForEvents(win::DWORD deadline) {
    (void)deadline;
    PumpEvents();
  }
  virtual void WaitForAnyEvent() { PumpEvents(); }

  // Whether the game stands paused, for the window to say so.
  virtual void ShowPaused(bool paused) { (void)paused; }

  // Puts a paused game's last frame, which the back buffer still holds, on
  // the window again; the real game marks it as paused on the way, never in
  // the buffer itself.
  virtual void ShowFrozenFrame(win::HDC frame) {
    win::BitBlt(WindowDC(), 0, 0, kPlayWidth, kPlayHeight, frame, 0, 0, win::SRCCOPY);
  }

  // A short shake of the gamepads that can, when the craft or the boss is
  // destroyed.
  virtual void Rumble() {}
};

// The platform of the running game, for the given main window.
std::unique_ptr<GamePlatform> MakeGamePlatform(forms::Form& mainWindow);

}  // namespace kavrel
