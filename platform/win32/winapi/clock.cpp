// SPDX-License-Identifier: MIT
#include "platform/win32/winapi/handles.h"

#include <mmsystem.h>

namespace win {
namespace {

// Frames are 10 ms long and must each end within a millisecond of their
// deadline; Windows counts in steps of up to 16 ms unless a program asks
// for one. Asked for once, for the life of the program.
struct MillisecondTimer {
  MillisecondTimer() { ::timeBeginPeriod(1); }
  ~MillisecondTimer() { ::timeEndPeriod(1); }
  MillisecondTimer(const MillisecondTimer&) = delete;
  MillisecondTimer& operator=(const MillisecondTimer&) = delete;
};

}  // namespace

DWORD timeGetTime() {
  static const MillisecondTimer timer;
  return ::timeGetTime();
}

}  // namespace win
