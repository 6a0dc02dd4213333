// SPDX-License-Identifier: MIT
#include "platform/win32/winapi/handles.h"

#include <mmsystem.h>

namespace win {

// Passes the name and flags unchanged to winmm and returns its result.
BOOL sndPlaySoundA(const char* pszSound, UINT fuSound) {
  return ::sndPlaySoundA(pszSound, fuSound);
}

}  // namespace win
