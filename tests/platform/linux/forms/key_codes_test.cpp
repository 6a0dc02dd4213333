// SPDX-License-Identifier: MIT
#include <Qt>

#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "platform/linux/forms/key_codes.h"
#include "platform/winapi/winapi.h"

namespace {

using forms::keys::KeyAsciiOf;
using forms::keys::VirtualKeyOf;

// Letters and digits expect their own ASCII codes, as Windows virtual keys have them, and Return
// and the keypad's Enter share one code. An expected 0 means the key has no virtual key.
// Qt::Key_Menu is such a key, while VK_MENU belongs to Alt.
TEST(VirtualKeyTest, TheKeysTheGameAsksAbout) {
  const std::pair<int, int> cases[] = {
      {Qt::Key_Left, win::VK_LEFT},
      {Qt::Key_Up, win::VK_UP},
      {Qt::Key_Right, win::VK_RIGHT},
      {Qt::Key_Down, win::VK_DOWN},
      {Qt::Key_Space, win::VK_SPACE},
      {Qt::Key_Escape, win::VK_ESCAPE},
      {Qt::Key_Return, win::VK_RETURN},
      {Qt::Key_Enter, win::VK_RETURN},
      {Qt::Key_Shift, win::VK_SHIFT},
      {Qt::Key_Control, win::VK_CONTROL},
      {Qt::Key_Alt, win::VK_MENU},
      {Qt::Key_Tab, win::VK_TAB},
      {Qt::Key_Backspace, win::VK_BACK},
      {Qt::Key_A, 'A'},
      {Qt::Key_Z, 'Z'},
      {Qt::Key_0, '0'},
      {Qt::Key_9, '9'},
      {Qt::Key_F1, win::VK_F1},
      {Qt::Key_F2, win::VK_F2},
      {Qt::Key_F12, 0x7B},
      {Qt::Key_Menu, 0},
      {Qt::Key_unknown, 0},
  };
  for (const auto& [qt_key, expected] : cases) {
    EXPECT_EQ(VirtualKeyOf(qt_key), expected) << "Qt key 0x" << std::hex << qt_key;
  }
}

// One key press as Qt reports it: the key, the text the layout made of it and the modifiers held
// with it.
struct AsciiCase {
  int qt_key;
  const char* text;
  forms::keys::Held held;
  int expected;  // -1: no KeyPress at all
};

constexpr forms::keys::Held kNone{};
constexpr forms::keys::Held kCtrl{.ctrl = true};
constexpr forms::keys::Held kAlt{.alt = true};
constexpr forms::keys::Held kCtrlAlt{.ctrl = true, .alt = true};

// The text alone does not decide the result. Ctrl+E comes with empty text and must still give 5,
// its place in the alphabet, while Delete carries 0x7F and Ctrl+1 carries "1", and both must give
// nothing. A character beyond ASCII becomes a single byte, 0xE4 for ä, or '?' where no such byte
// exists, as for the aeroplane.
TEST(KeyAsciiTest, OnlyKeysThatMakeACharacter) {
  const AsciiCase cases[] = {
      {Qt::Key_A, "a", kNone, 'a'},
      {Qt::Key_A, "A", kNone, 'A'},
      {Qt::Key_5, "5", kNone, '5'},
      {Qt::Key_Comma, ",", kNone, ','},
      {Qt::Key_Space, " ", kNone, 32},
      {Qt::Key_Return, "\r", kNone, 13},
      {Qt::Key_Enter, "\r", kNone, 13},
      {Qt::Key_Escape, "\x1b", kNone, 27},
      {Qt::Key_Backspace, "\b", kNone, 8},
      {Qt::Key_A, "\x01", kCtrl, 1},
      {Qt::Key_Z, "\x1a", kCtrl, 26},
      {Qt::Key_E, "", kCtrl, 5},
      {Qt::Key_Adiaeresis, "ä", kNone, 0xE4},
      {Qt::Key_unknown, "✈", kNone, '?'},
      {Qt::Key_Left, "", kNone, -1},
      {Qt::Key_Down, "", kNone, -1},
      {Qt::Key_F2, "", kNone, -1},
      {Qt::Key_Shift, "", kNone, -1},
      {Qt::Key_Control, "", kCtrl, -1},
      {Qt::Key_Alt, "", kAlt, -1},
      {Qt::Key_Delete, "\x7f", kNone, -1},
      {Qt::Key_1, "1", kCtrl, -1},
      // Alt with a key types nothing, whatever text the layout gives it.
      {Qt::Key_A, "a", kAlt, -1},
      {Qt::Key_G, "g", kAlt, -1},
      {Qt::Key_5, "5", kAlt, -1},
      {Qt::Key_Space, " ", kAlt, -1},
      {Qt::Key_Return, "\r", kAlt, -1},
      {Qt::Key_Escape, "\x1b", kAlt, -1},
      {Qt::Key_E, "\x05", kCtrlAlt, -1},
  };
  for (const AsciiCase& c : cases) {
    const auto ascii = KeyAsciiOf(c.qt_key, c.text, c.held);
    if (c.expected < 0) {
      EXPECT_FALSE(ascii.has_value()) << "Qt key 0x" << std::hex << c.qt_key;
    } else {
      // The assertion ends the test here, because the next line would read an empty optional.
      ASSERT_TRUE(ascii.has_value()) << "Qt key 0x" << std::hex << c.qt_key;
      EXPECT_EQ(*ascii, c.expected) << "Qt key 0x" << std::hex << c.qt_key;
    }
  }
}

// The keys the view keys are made of, and a few that are not.
TEST(ViewKeyTest, QtKeysNameTheirCaps) {
  using forms::internal::ViewCap;
  // On a US layout Plus and Equal are one cap, so both give kPlus, with or without Shift.
  // Underscore, the shifted Minus there, still counts as kOther. Both Enter keys give kEnter.
  const std::pair<int, ViewCap> cases[] = {
      {Qt::Key_Plus, ViewCap::kPlus},   {Qt::Key_Equal, ViewCap::kPlus},
      {Qt::Key_Minus, ViewCap::kMinus}, {Qt::Key_0, ViewCap::kZero},
      {Qt::Key_F11, ViewCap::kF11},     {Qt::Key_Return, ViewCap::kEnter},
      {Qt::Key_Enter, ViewCap::kEnter}, {Qt::Key_E, ViewCap::kOther},
      {Qt::Key_F2, ViewCap::kOther},    {Qt::Key_Underscore, ViewCap::kOther},
  };
  for (const auto& [qt_key, cap] : cases) {
    EXPECT_EQ(forms::keys::ViewCapOf(qt_key), cap) << "key " << qt_key;
  }
}

}  // namespace
