// SPDX-License-Identifier: MIT
#include "platform/linux/forms/keyboard_snapshot.h"

#include "platform/linux/forms/x11_session.h"
#include "platform/linux/winapi/key_state.h"
#include "platform/winapi/winapi.h"

// Last: Xlib's macros (True, None, KeyPress, ...) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace forms::internal {
namespace {

struct GameKey {
  int virtual_key;
  KeySym symbol;
};

// The keys the rules ask about; the others matter only as events.
constexpr GameKey kGameKeys[] = {
    {win::VK_LEFT, XK_Left}, {win::VK_RIGHT, XK_Right}, {win::VK_UP, XK_Up},
    {win::VK_DOWN, XK_Down}, {win::VK_SPACE, XK_space}, {win::VK_ESCAPE, XK_Escape},
};

bool IsDown(const char (&keymap)[32], KeyCode code) {
  return code != 0 && (static_cast<unsigned char>(keymap[code / 8]) >> (code % 8) & 1u) != 0;
}

}  // namespace

void TakeKeyboardState() {
  Display* display = X11Display();
  if (display == nullptr) return;
  char keymap[32] = {};
  XQueryKeymap(display, keymap);
  win::KeyReading readings[std::size(kGameKeys)];
  std::size_t count = 0;
  for (const GameKey& key : kGameKeys) {
    readings[count++] = {key.virtual_key, IsDown(keymap, XKeysymToKeycode(display, key.symbol))};
  }
  win::NoteKeyboard(std::span<const win::KeyReading>(readings, count));
}

}  // namespace forms::internal
