// SPDX-License-Identifier: MIT
// The platform a real game runs on: the Windows API layer for the keys,
// sound and the gamepads, the forms runtime for the pump and the wait,
// random numbers and the main window.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "graphics/clock_instant.h"
#include "graphics/game_platform.h"
#include "graphics/paused_frame.h"
#include "platform/forms/forms.h"
#include "platform/winapi/winapi.h"

namespace kavrel {
namespace {

// How hard and how long the pads shake when the craft or the boss goes.
constexpr std::uint16_t kRumbleStrength = 0xC000;
constexpr std::uint32_t kRumbleMilliseconds = 250;

// With KAVREL_FRAME_LOG=<file> set, the clock value at the start of every
// frame of a game is added to that file when the game ends, one per line,
// each game closed by an empty line. The times go into room made before the
// game, so measuring does not change what it measures.
class FrameLog {
 public:
  void Start() {
    const char* file = std::getenv("KAVREL_FRAME_LOG");
    path_ = file != nullptr ? file : "";
    starts_.clear();
    if (!path_.empty()) starts_.reserve(kCapacity);
  }

  void Note(win::DWORD now) {
    if (!path_.empty() && starts_.size() < kCapacity) starts_.push_back(now);
  }

  void Finish() {
    if (path_.empty()) return;
    std::ofstream out(path_, std::ios::app);
    for (const win::DWORD start : starts_) out << start << '\n';
    out << '\n';
    path_.clear();
  }

 private:
  static constexpr std::size_t kCapacity = 1 << 20;  // about three hours of frames
  std::string path_;
  std::vector<win::DWORD> starts_;
};

class FormsGamePlatform final : public GamePlatform {
 public:
  // Opening the audio device can take tens of milliseconds on a desktop
  // sound server; asking for silence opens it now, with the main window,
  // instead of in the middle of the frame of the first shot.
  explicit FormsGamePlatform(forms::Form& mainWindow) : window_(mainWindow) {
    win::sndPlaySoundA(nullptr, win::SND_ASYNC);
  }

  // The clock the wait sleeps on, so that a deadline falls on its tick.
  win::DWORD Clock() override { return MillisecondsOf(std::chrono::steady_clock::now()); }
  void PumpEvents() override { forms::DoEvents(); }
  void WaitForEvents(win::DWORD deadline) override {
    forms::WaitEvents(InstantOf(deadline, std::chrono::steady_clock::now()));
  }
  void WaitForAnyEvent() override {
    forms::WaitEvents(std::chrono::steady_clock::time_point::max());
  }
  bool KeyHeld(int virtualKey) override { return win::GetAsyncKeyState(virtualKey) < 0; }
  float Random() override { return forms::Rnd(); }
  std::int32_t PlaySoundFile(const std::string& path) override {
    return win::sndPlaySoundA(path.c_str(), win::SND_ASYNC);
  }
  win::HDC WindowDC() override { return window_.hDC(); }
  void ShowWindow() override { window_.Show(); }

  // The folder does not change while the program runs; asked once, and
  // kept in the form the API functions take, since that is where it goes.
  std::string AppPath() override {
    if (!app_path_) app_path_ = forms::ToApiText(forms::AppPath());
    return *app_path_;
  }

  // Sleeping, not counting: no window events run, and the pause lasts the
  // same on every processor.
  void HoldEndPicture() override { std::this_thread::sleep_for(std::chrono::seconds(1)); }

  void GameStarted() override { log_.Start(); }
  void FrameStarted(win::DWORD now) override { log_.Note(now); }
  void GameEnded() override { log_.Finish(); }

  // The title bar says so while the game stands paused, and gets back the
  // caption it had.
  void ShowPaused(bool paused) override {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
      caption_ = forms::Caption(window_);
      forms::SetCaption(window_, caption_ + " - Paused");
    } else {
      forms::SetCaption(window_, caption_);
    }
  }

  void ShowFrozenFrame(win::HDC frame) override { paused_frame_.Show(window_.hDC(), frame); }

  void Rumble() override { win::RumbleGamepads(kRumbleStrength, kRumbleMilliseconds); }

 private:
  forms::Form& window_;
  bool paused_ = false;
  std::string caption_;
  std::optional<std::string> app_path_;
  FrameLog log_;
  PausedFrame paused_frame_;
};

}  // namespace

std::unique_ptr<GamePlatform> MakeGamePlatform(forms::Form& mainWindow) {
  return std::make_unique<FormsGamePlatform>(mainWindow);
}

}  // namespace kavrel
