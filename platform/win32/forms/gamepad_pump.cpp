// SPDX-License-Identifier: MIT
// The gamepads looked at from the message loop: every frame from the frame
// loop's wait, and between games on a thread timer, often while a pad is
// connected and slowly while none is (XInputPads asks an empty slot about
// once a second whatever the timer does).
#include "platform/win32/forms/gamepad_pump.h"

#include "platform/win32/forms/form_windows.h"
#include "platform/win32/winapi/gamepads.h"

namespace forms::internal {
namespace {

constexpr UINT kConnectedMs = USER_TIMER_MINIMUM;
constexpr UINT kEmptyMs = 500;

bool g_started = false;
UINT_PTR g_timer = 0;
UINT g_interval = 0;

// A pad's Start is the Pause key to the program: the window of ours in the
// foreground hears it press and release like any key; no window, no key.
void PostPause(bool down) {
  HWND window = ::GetForegroundWindow();
  if (window == nullptr || ::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId()) {
    return;
  }
  // Bits 30 and 31 of a release: the key was down and is going up.
  const LPARAM flags = down ? 1 : static_cast<LPARAM>(0xC0000001u);
  ::PostMessageW(window, down ? WM_KEYDOWN : WM_KEYUP, VK_PAUSE, flags);
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) { PollGamepads(); }

void KeepTimerAt(UINT interval) {
  if (interval == g_interval && g_timer != 0) return;
  g_timer = ::SetTimer(nullptr, g_timer, interval, &OnTimer);
  g_interval = g_timer != 0 ? interval : 0;
}

}  // namespace

void StartGamepadPump() {
  if (g_started) return;
  if (!win::pads::Start()) return;
  g_started = true;
  PollGamepads();  // the pads plugged in before the program started
}

void PollGamepads() {
  if (!g_started) return;
  const int connected = win::pads::Poll(&PostPause);
  KeepTimerAt(connected > 0 ? kConnectedMs : kEmptyMs);
}

}  // namespace forms::internal
