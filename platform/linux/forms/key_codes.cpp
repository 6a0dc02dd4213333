// SPDX-License-Identifier: MIT
#include "platform/linux/forms/key_codes.h"

#include <Qt>

#include "platform/winapi/winapi.h"

namespace forms::keys {

int VirtualKeyOf(int qt_key) {
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + (qt_key - Qt::Key_A);
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return '0' + (qt_key - Qt::Key_0);
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return win::VK_F1 + (qt_key - Qt::Key_F1);
  switch (qt_key) {
    case Qt::Key_Left:
      return win::VK_LEFT;
    case Qt::Key_Up:
      return win::VK_UP;
    case Qt::Key_Right:
      return win::VK_RIGHT;
    case Qt::Key_Down:
      return win::VK_DOWN;
    case Qt::Key_Space:
      return win::VK_SPACE;
    case Qt::Key_Escape:
      return win::VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return win::VK_RETURN;
    case Qt::Key_Shift:
      return win::VK_SHIFT;
    case Qt::Key_Control:
      return win::VK_CONTROL;
    case Qt::Key_Alt:
      return win::VK_MENU;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return win::VK_TAB;
    case Qt::Key_Backspace:
      return win::VK_BACK;
    default:
      return 0;
  }
}

namespace {

// The first character of a UTF-8 text as a code point; 0 for an empty text.
char32_t FirstCodePoint(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  int extra = 0;
  char32_t code = lead;
  if (lead >= 0xF0) {
    extra = 3;
    code = lead & 0x07u;
  } else if (lead >= 0xE0) {
    extra = 2;
    code = lead & 0x0Fu;
  } else if (lead >= 0xC0) {
    extra = 1;
    code = lead & 0x1Fu;
  }
  for (int i = 1; i <= extra && i < static_cast<int>(text.size()); ++i) {
    code = (code << 6) | (static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) & 0x3Fu);
  }
  return code;
}

}  // namespace

std::optional<std::int16_t> KeyAsciiOf(int qt_key, std::string_view text, Held held) {
  // Alt with a key is a command for the menus or the system (an access key,
  // Alt+F4, Alt+Space), never typing. AltGr, which types, is not Alt here.
  if (held.alt) return std::nullopt;
  switch (qt_key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return std::int16_t{13};
    case Qt::Key_Escape:
      return std::int16_t{27};
    case Qt::Key_Backspace:
      return std::int16_t{8};
    default:
      break;
  }
  if (held.ctrl) {
    // Ctrl with a letter gives the control characters 1 to 26; Ctrl with
    // anything else makes no character worth a KeyPress.
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) {
      return static_cast<std::int16_t>(1 + (qt_key - Qt::Key_A));
    }
    return std::nullopt;
  }
  const char32_t code = FirstCodePoint(text);
  if (code < 32 || code == 127) return std::nullopt;
  // Beyond the 8-bit code page the character has no code of its own there.
  if (code > 255) return std::int16_t{'?'};
  return static_cast<std::int16_t>(code);
}

internal::ViewCap ViewCapOf(int qt_key) {
  using internal::ViewCap;
  switch (qt_key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return ViewCap::kPlus;
    case Qt::Key_Minus:
      return ViewCap::kMinus;
    case Qt::Key_0:
      return ViewCap::kZero;
    case Qt::Key_F11:
      return ViewCap::kF11;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ViewCap::kEnter;
    default:
      return ViewCap::kOther;
  }
}

}  // namespace forms::keys
