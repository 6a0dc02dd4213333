// SPDX-License-Identifier: MIT
// The gamepads looked at from the message loop: a connected pad at every
// frame, or every 10 ms between games, and the empty slots about once a
// second, when XInputPads says they are due, which finds a pad plugged in.
// The waits of the forms runtime look at the pads themselves; a thread
// timer does it for the other message loops and is stopped while such a
// wait runs, so that it never wakes the frame loop between two frames.
#include "platform/win32/forms/gamepad_pump.h"

#include <algorithm>

#include "platform/win32/forms/form_windows.h"
#include "platform/win32/winapi/gamepads.h"

namespace forms::internal {
namespace {

constexpr DWORD kConnectedMs = USER_TIMER_MINIMUM;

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

DWORD Look() {
  if (win::pads::Poll(&PostPause) > 0) return kConnectedMs;
  return std::max<DWORD>(win::pads::UntilNextAsk(), kConnectedMs);
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);

// A timer repeats from when it was due, not from the look it made, and the
// empty slots are due a second after that look: a timer waiting for them
// starts afresh each time, or it would come a little early, find nothing
// due, and leave them unasked for another second.
void KeepTimerAt(UINT interval) {
  if (g_timer != 0 && interval == g_interval && interval == kConnectedMs) return;
  g_timer = ::SetTimer(nullptr, g_timer, interval, &OnTimer);
  g_interval = g_timer != 0 ? interval : 0;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (g_timer != 0) KeepTimerAt(Look());
}

void StopTimer() {
  if (g_timer == 0) return;
  ::KillTimer(nullptr, g_timer);
  g_timer = 0;
  g_interval = 0;
}

}  // namespace

void StartGamepadPump() {
  if (g_started) return;
  if (!win::pads::Start()) return;
  g_started = true;
  KeepTimerAt(Look());  // the pads plugged in before the program started
}

DWORD LookAtGamepads() {
  if (!g_started) return INFINITE;
  StopTimer();
  return Look();
}

void LookAtGamepadsOnTimer() {
  if (g_started && g_timer == 0) KeepTimerAt(Look());
}

}  // namespace forms::internal
