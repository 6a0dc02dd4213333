// SPDX-License-Identifier: MIT
// What a running game takes from the platform besides the blits: the clock,
// the event pump, the keys, the random source, sound, and the main window.
// The running game hands in the real one; tests hand in fakes and move the
// clock themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/winapi/winapi.h"

namespace forms {
class Form;
}

namespace kavrel {

class GamePlatform {
 public:
  virtual ~GamePlatform() = default;
  virtual win::DWORD Clock() = 0;                        // timeGetTime
  virtual void PumpEvents() = 0;                         // let pending window events run
  virtual bool KeyHeld(int virtualKey) = 0;              // GetAsyncKeyState, bit 15
  virtual float Random() = 0;                            // uniform in [0, 1)
  virtual std::int32_t PlaySoundFile(const std::string& path) = 0;  // sndPlaySoundA, SND_ASYNC
  virtual win::HDC WindowDC() = 0;                       // the main window's, asked each time
  virtual void ShowWindow() = 0;                         // visible and active
  virtual std::string AppPath() = 0;                     // no trailing separator
  virtual void Pause() = 0;                              // about a second, no events run

  // Frame timing for whoever wants to measure it; the game loop calls these
  // and ignores them otherwise. FrameStarted gets the clock value the frame's
  // deadline was taken from and must not allocate.
  virtual void GameStarted() {}
  virtual void FrameStarted(win::DWORD now) { (void)now; }
  virtual void GameEnded() {}
};

// The platform of the running game, for the given main window.
std::unique_ptr<GamePlatform> MakeGamePlatform(forms::Form& mainWindow);

}  // namespace kavrel
