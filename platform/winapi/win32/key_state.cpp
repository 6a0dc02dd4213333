// SPDX-License-Identifier: MIT
// Windows keeps the key state itself: GetAsyncKeyState is the real one, and
// what the forms runtime tells the Linux key state is not needed here. The
// Windows build has no gamepads yet, so nothing adds their keys either.
#include "platform/winapi/key_state.h"
#include "platform/winapi/win32/handles.h"

namespace win {

void NoteKeyDown(int) {}
void NoteKeyUp(int) {}
void ReleaseAllKeys() {}
void NoteKeyboard(std::span<const KeyReading>) {}
void NotePadKey(int, int, bool) {}
void ReleasePad(int) {}

std::int16_t GetAsyncKeyState(int vKey) { return ::GetAsyncKeyState(vKey); }

}  // namespace win
