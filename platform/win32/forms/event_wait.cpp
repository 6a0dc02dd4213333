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
// Wine fires a timer set for less than about 0.2 ms before such a tick only
// a millisecond after it (measured: 1.0 to 1.2 ms after, 90 % of the time),
// so a timer set for the deadline itself lost the frame that tick. Under
// Wine the timer is therefore aimed 0.6 ms before the deadline: alone it
// fires 0.1 to 0.3 ms after the tick, and in a game, with the wineserver
// busy drawing, anywhere in the millisecond around it. One that fires
// early is set again for 0.25 ms before the deadline, still early enough
// for Wine to fire it on the tick; the last 0.25 ms, when a wait gets that
// close, are waited out by giving the processor away (measured in a game:
// about half the frames, 0.2 ms each on average). Windows'
// high-resolution timer fires where it is set, and is set for the deadline.
#include <chrono>

#include "platform/win32/forms/form_windows.h"
#include "platform/win32/forms/gamepad_pump.h"

namespace forms {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::microseconds kAheadOfTheTick{600};
constexpr std::chrono::microseconds kLeastAheadOfTheTick{250};

bool RunsUnderWine() {
  static const bool wine = [] {
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return wine;
}

// Asking the queue is a round trip to the wineserver; a message that comes
// meanwhile waits the fraction of a millisecond for the DoEvents after it.
void YieldUntil(Clock::time_point deadline) {
  while (Clock::now() < deadline) ::SwitchToThread();
}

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
  const bool wine = RunsUnderWine();
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return false;
    auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now);
    if (wine) {
      if (left <= kLeastAheadOfTheTick) {
        YieldUntil(deadline);
        return false;
      }
      left -= left > kAheadOfTheTick ? kAheadOfTheTick : kLeastAheadOfTheTick;
    }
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
