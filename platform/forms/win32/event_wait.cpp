// SPDX-License-Identifier: MIT
// The frame loop's wait: asleep until a window message comes or the frame's
// deadline passes, instead of asking the queue a million times a second.
//
// Sleep and the wait functions count whole milliseconds of the system's
// tick, 1 ms at best, which a 10 ms frame cannot afford to lose at each
// end; a waitable timer, high-resolution where Windows has it, wakes far
// closer to the instant asked for, and the last stretch is pumped.
#include <chrono>

#include "platform/forms/win32/form_windows.h"

namespace forms {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kSpinLead = std::chrono::microseconds(200);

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

}  // namespace

void WaitEvents(std::chrono::steady_clock::time_point deadline) {
  const bool no_deadline = deadline == Clock::time_point::max();
  const Clock::time_point now = Clock::now();
  if (!no_deadline && now + kSpinLead >= deadline) {
    DoEvents();
    return;
  }
  HANDLE timer = no_deadline ? nullptr : Timer();
  DWORD handles = 0;
  if (timer) {
    // Relative, in units of 100 ns, negative by the API's convention.
    const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - kSpinLead - now);
    LARGE_INTEGER due{};
    due.QuadPart = -std::max<long long>(1, wait.count() / 100);
    if (::SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) handles = 1;
  }
  const DWORD limit = no_deadline || handles ? INFINITE : static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
  // Messages already in the queue count too, not only ones that come now.
  ::MsgWaitForMultipleObjectsEx(handles, handles ? &timer : nullptr, limit, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  DoEvents();
}

}  // namespace forms
