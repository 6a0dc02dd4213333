// SPDX-License-Identifier: MIT
// Where a deadline of the game's millisecond clock lies on the steady clock
// that the event wait sleeps on.
#pragma once

#include <chrono>

#include "platform/winapi/winapi.h"

namespace kavrel {

// The game's millisecond clock: the whole milliseconds of the steady clock
// the event wait sleeps on, cut to 32 bits, so that it wraps every 49.7 days
// as timeGetTime does. Windows' timeGetTime itself counts the ticks of the
// system's interrupt timer, which neither start at the steady clock's
// milliseconds nor need to count as many of them, so a deadline of it
// would fall anywhere in a millisecond of the clock the wait sleeps on, or
// milliseconds away.
win::DWORD MillisecondsOf(std::chrono::steady_clock::time_point instant);

// The instant the millisecond clock reaches the deadline, seen from now:
// the start of a whole millisecond of the steady clock. Working from the
// difference keeps it right across the wraps of the 32-bit count. A
// deadline already passed gives an instant in the past.
std::chrono::steady_clock::time_point InstantOf(win::DWORD deadline,
                                                std::chrono::steady_clock::time_point now);

}  // namespace kavrel
