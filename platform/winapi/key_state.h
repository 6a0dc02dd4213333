// SPDX-License-Identifier: MIT
// The program-wide key state behind GetAsyncKeyState. The forms runtime feeds
// it from the key events of all of the program's windows.
#pragma once

namespace win {

void NoteKeyDown(int virtualKey);  // auto-repeat must not be passed on
void NoteKeyUp(int virtualKey);
void ReleaseAllKeys();             // the program lost the keyboard

}  // namespace win
