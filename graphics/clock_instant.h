// SPDX-License-Identifier: MIT
// Where a deadline of the game's millisecond clock lies on the steady clock
// that the event wait sleeps on.
#pragma once

#include <chrono>

#include "platform/winapi/winapi.h"

namespace kavrel {

// The instant the millisecond clock reaches the deadline, seen from now.
// timeGetTime counts the whole milliseconds of the monotonic clock, so that
// instant falls on a whole millisecond of it; working from the difference
// keeps it right across the wraps of the 32-bit count. A deadline already
// passed gives an instant in the past.
std::chrono::steady_clock::time_point InstantOf(win::DWORD deadline,
                                                std::chrono::steady_clock::time_point now);

}  // namespace kavrel
