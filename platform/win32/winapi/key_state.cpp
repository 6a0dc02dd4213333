// SPDX-License-Identifier: MIT
// Windows keeps the key state itself: GetAsyncKeyState is the real one.
#include "platform/win32/winapi/handles.h"

namespace win {

std::int16_t GetAsyncKeyState(int vKey) { return ::GetAsyncKeyState(vKey); }

}  // namespace win
