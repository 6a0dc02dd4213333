// SPDX-License-Identifier: MIT
// The frame loop's wait: asleep until a window message comes or the frame's
// deadline passes, instead of asking the queue a million times a second.
//
// Sleep and the wait functions count whole milliseconds of the system's
// tick, which a 10 ms frame cannot afford to lose. On Windows a waitable
// timer, of high resolution where Windows has one, wakes close to the
// instant asked for; it is set anew for what is left whenever it fires a
// little before the deadline by our clock, so the wait never ends early.
//
// Under Wine every wait for a message or an object is the wineserver's,
// which ends it at a whole millisecond of its own poll, not of our clock:
// measured on Wine 8, a time-out 0.2 to 0.5 ms after the time asked and a
// timer 0.2 to 1.4 ms after, more on a busy machine, so a wait aimed at the
// deadline lost the tick of a quarter to a half of the frames. ntdll's
// NtDelayExecution, asked not to be alerted, sleeps on the Unix side with a
// microsecond time-out and wakes 0.08 to 0.2 ms after it. So the wait for
// messages ends two milliseconds or so before the deadline, and the rest is
// slept there.
#include <chrono>

#include "platform/win32/forms/form_windows.h"

#include <mmsystem.h>

#include "platform/win32/forms/gamepad_pump.h"

namespace forms {
namespace {

using Clock = std::chrono::steady_clock;

// How long before the deadline the wineserver's wait is to end, were it on
// time: room for its lateness on a busy machine.
constexpr std::chrono::microseconds kSleptToTheDeadline{2000};
// How long before the deadline the events run first: more than they
// mostly take there (measured in a game: 0.16 ms at the median, under
// 0.8 ms in 99 frames of 100).
constexpr std::chrono::microseconds kEventsAheadOfTheDeadline{500};

bool RunsUnderWine() {
  static const bool wine = [] {
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return wine;
}

// Relative, in units of 100 ns rounded up, negative by the API's rule.
LARGE_INTEGER RelativeTime(Clock::duration left) {
  LARGE_INTEGER due{};
  due.QuadPart = -((std::chrono::duration_cast<std::chrono::nanoseconds>(left).count() + 99) / 100);
  return due;
}

// Wine's NtDelayExecution; never used on Windows, where it counts the tick.
void SleepExactlyUntil(Clock::time_point deadline) {
  using Delay = LONG(WINAPI*)(BOOLEAN alertable, const LARGE_INTEGER* timeout);
  static const auto delay = reinterpret_cast<Delay>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtDelayExecution")));
  for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
    if (delay != nullptr) {
      const LARGE_INTEGER due = RelativeTime(deadline - now);
      delay(FALSE, &due);
    } else {
      ::SwitchToThread();
    }
  }
}

// Waits for messages until the wineserver's wait would end too close to
// the deadline, then sleeps out the rest. The events run when a message
// ends the wait, and at the deadline, before the frame goes on: the frame's
// rules read the keys with GetAsyncKeyState, which takes in what the X
// server sent meanwhile, so a key's message must have been handled by then
// (Escape in the About box closes it before it ends the game). Most of
// what has come since the wait, the drawing's replies among it, is taken
// in by a first run of the events a little before the deadline, which
// leaves the one at the deadline too little to make the frame late.
void WaitUnderWine(Clock::time_point deadline) {
  const Clock::time_point last_message_wait = deadline - kSleptToTheDeadline;
  for (;;) {
    const Clock::time_point now = Clock::now();
    // Whole milliseconds, rounded down: the wait ends late, not early.
    const auto milliseconds =
        now < last_message_wait
            ? std::chrono::floor<std::chrono::milliseconds>(last_message_wait - now).count()
            : 0;
    if (milliseconds == 0) break;
    const DWORD result = ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(milliseconds),
                                                       QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (result != WAIT_TIMEOUT) {  // a message, or a failed wait
      DoEvents();
      return;
    }
  }
  SleepExactlyUntil(deadline - kEventsAheadOfTheDeadline);
  DoEvents();
  SleepExactlyUntil(deadline);
  DoEvents();
}

HANDLE Timer() {
  static HANDLE timer = [] {
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif
    HANDLE made = ::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                           TIMER_ALL_ACCESS);
    if (!made) {
      // Before Windows 10 (1803) only the ordinary kind, which counts in
      // the system's tick, as the time-outs do: a millisecond from now on.
      ::timeBeginPeriod(1);
      made = ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
    return made;
  }();
  return timer;
}

// Sleeps until the deadline or a message; true when a message came.
bool SleepUntil(Clock::time_point deadline) {
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return false;
    const Clock::duration left = deadline - now;
    HANDLE timer = Timer();
    const LARGE_INTEGER due = RelativeTime(left);
    DWORD result = 0;
    if (timer && ::SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
      // Messages already in the queue count too, not only ones that come now.
      result = ::MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      if (result == WAIT_OBJECT_0) continue;  // the timer: see what is left
    } else {
      const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
      result = ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(milliseconds),
                                             QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      if (result == WAIT_TIMEOUT) continue;
    }
    return true;  // a message, or a failed wait, which must not spin here
  }
}

// With no deadline the pads are still looked at when they are due; a look
// that finds Start pressed posts its key, which ends the wait.
void SleepUntilAMessage() {
  while (::MsgWaitForMultipleObjectsEx(0, nullptr, internal::LookAtGamepads(), QS_ALLINPUT,
                                       MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT) {
  }
}

}  // namespace

void WaitEvents(std::chrono::steady_clock::time_point deadline) {
  if (deadline == Clock::time_point::max()) {
    SleepUntilAMessage();
  } else {
    internal::LookAtGamepads();
    if (RunsUnderWine()) return WaitUnderWine(deadline);
    SleepUntil(deadline);
  }
  DoEvents();
}

}  // namespace forms
