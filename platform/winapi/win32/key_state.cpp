// SPDX-License-Identifier: MIT
// Windows keeps the key state itself: GetAsyncKeyState is the real one, and
// what the forms runtime tells the Linux key state is not needed here.
#include "platform/winapi/key_state.h"
#include "platform/winapi/win32/handles.h"

namespace win {

void NoteKeyDown(int) {}
void NoteKeyUp(int) {}
void ReleaseAllKeys() {}

std::int16_t GetAsyncKeyState(int vKey) { return ::GetAsyncKeyState(vKey); }

}  // namespace win
