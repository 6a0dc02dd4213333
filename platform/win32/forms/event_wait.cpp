// SPDX-License-Identifier: MIT
// The frame loop's wait: asleep until a window message comes or the frame's
// deadline passes, instead of asking the queue a million times a second.
//
// Sleep and the wait functions count whole milliseconds of the system's
// tick, which a 10 ms frame cannot afford to lose; a waitable timer, of high
// resolution where Windows has one, wakes far closer to the instant asked
// for. It is set anew for what is left whenever it fires a little before
// the deadline by our clock, so the wait never ends early.
//
// The frame loop's deadlines fall on the millisecond ticks of its clock.
// Wine fires a timer at the first tick of its own millisecond clock at or
// after the instant asked for, so a timer set for the tick itself, plus the
// few microseconds it takes to set it, fired a whole millisecond late and
// the frame lost that tick. The first timer of a wait is therefore aimed a
// little before the deadline, where it fires on the tick itself; one that
// fires early (a precise timer) is followed by one for exactly what is left.
#include <chrono>

#include "platform/win32/forms/form_windows.h"
#include "platform/win32/forms/gamepad_pump.h"

namespace forms {
namespace {

using Clock = std::chrono::steady_clock;

// Well inside the millisecond before a tick, and well beyond the time it
// takes to set the timer.
constexpr std::chrono::microseconds kAheadOfTheTick{100};

HANDLE Timer() {
  static HANDLE timer = [] {
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif
    HANDLE made = ::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                           TIMER_ALL_ACCESS);
    // Before Windows 10 (1803) only the ordinary kind.
    if (!made) made = ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    return made;
  }();
  return timer;
}

// Sleeps until the deadline or a message; true when a message came.
bool SleepUntil(Clock::time_point deadline) {
  for (bool first = true;; first = false) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return false;
    auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now);
    if (first && left > kAheadOfTheTick) left -= kAheadOfTheTick;
    HANDLE timer = Timer();
    LARGE_INTEGER due{};
    // Relative, in units of 100 ns rounded up, negative by the API's rule.
    due.QuadPart = -((left.count() + 99) / 100);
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

}  // namespace

void WaitEvents(std::chrono::steady_clock::time_point deadline) {
  internal::PollGamepads();
  if (deadline == Clock::time_point::max()) {
    ::MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  } else {
    SleepUntil(deadline);
  }
  DoEvents();
}

}  // namespace forms
