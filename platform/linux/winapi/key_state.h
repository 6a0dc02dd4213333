// SPDX-License-Identifier: MIT
// The program-wide key state behind GetAsyncKeyState. The forms runtime feeds
// it from the key events of all of the program's windows, and the gamepads
// add what they hold: a key counts as held while any of them holds it.
#pragma once

#include <span>

#include "platform/common/pad_mapping.h"

namespace win {

void NoteKeyDown(int virtualKey);  // auto-repeat must not be passed on
void NoteKeyUp(int virtualKey);
void ReleaseAllKeys();  // the program lost the keyboard; pads keep theirs

// The keyboard as it really is, for the keys listed: what the program missed
// while another program had the keyboard.
struct KeyReading {
  int virtualKey;
  bool down;
};
void NoteKeyboard(std::span<const KeyReading> keys);

// Each connected pad has a slot of its own, so that letting one go releases
// neither another pad's keys nor the keyboard's (see common::PadKeyState).
using common::kPadSlots;
void NotePad(int slot, const common::PadReading& reading);
void NotePadKey(int slot, int virtualKey, bool down);
void ReleasePad(int slot);

}  // namespace win
