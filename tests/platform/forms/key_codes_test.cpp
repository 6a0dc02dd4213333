// SPDX-License-Identifier: MIT
#include <Qt>

#include <gtest/gtest.h>

#include "platform/forms/key_codes.h"
#include "platform/winapi/winapi.h"

namespace {

using forms::keys::KeyAsciiOf;
using forms::keys::VirtualKeyOf;

TEST(VirtualKeyTest, TheKeysTheGameAsksAbout) {
  // Letters and digits have their upper-case ASCII code as virtual key, and 0 stands for a key
  // without one. Beware of the names: VK_MENU is the Alt key, while Qt's Key_Menu is a different
  // key and maps to 0. Return and Enter share VK_RETURN.
  const std::pair<int, int> cases[] = {
      {Qt::Key_Left, win::VK_LEFT},     {Qt::Key_Up, win::VK_UP},
      {Qt::Key_Right, win::VK_RIGHT},   {Qt::Key_Down, win::VK_DOWN},
      {Qt::Key_Space, win::VK_SPACE},   {Qt::Key_Escape, win::VK_ESCAPE},
      {Qt::Key_Return, win::VK_RETURN}, {Qt::Key_Enter, win::VK_RETURN},
      {Qt::Key_Shift, win::VK_SHIFT},   {Qt::Key_Control, win::VK_CONTROL},
      {Qt::Key_Alt, win::VK_MENU},      {Qt::Key_Tab, win::VK_TAB},
      {Qt::Key_Backspace, win::VK_BACK}, {Qt::Key_A, 'A'},
      {Qt::Key_Z, 'Z'},                 {Qt::Key_0, '0'},
      {Qt::Key_9, '9'},                 {Qt::Key_F1, win::VK_F1},
      {Qt::Key_F2, win::VK_F2},         {Qt::Key_F12, 0x7B},
      {Qt::Key_Menu, 0},                {Qt::Key_unknown, 0},
  };
  for (const auto& [qt_key, expected] : cases) {
    EXPECT_EQ(VirtualKeyOf(qt_key), expected) << "Qt key 0x" << std::hex << qt_key;
  }
}

// One key press as Qt describes it: the key, the UTF-8 text it made and whether Ctrl was down.
struct AsciiCase {
  int qt_key;
  const char* text;
  bool ctrl;
  int expected;  // -1: no KeyPress at all
};

TEST(KeyAsciiTest, OnlyKeysThatMakeACharacter) {
  // Text alone does not decide. Ctrl+E arrives without text and still gives 5, E being the fifth
  // letter; Delete brings 0x7F and Ctrl+1 brings "1", yet neither gives a character. A letter such
  // as ä becomes the single byte 0xE4, and a character with no such byte becomes a question mark.
  const AsciiCase cases[] = {
      {Qt::Key_A, "a", false, 'a'},         {Qt::Key_A, "A", false, 'A'},
      {Qt::Key_5, "5", false, '5'},         {Qt::Key_Comma, ",", false, ','},
      {Qt::Key_Space, " ", false, 32},      {Qt::Key_Return, "\r", false, 13},
      {Qt::Key_Enter, "\r", false, 13},     {Qt::Key_Escape, "\x1b", false, 27},
      {Qt::Key_Backspace, "\b", false, 8},  {Qt::Key_A, "\x01", true, 1},
      {Qt::Key_Z, "\x1a", true, 26},        {Qt::Key_E, "", true, 5},
      {Qt::Key_Adiaeresis, "ä", false, 0xE4}, {Qt::Key_unknown, "✈", false, '?'},
      {Qt::Key_Left, "", false, -1},        {Qt::Key_Down, "", false, -1},
      {Qt::Key_F2, "", false, -1},          {Qt::Key_Shift, "", false, -1},
      {Qt::Key_Control, "", true, -1},      {Qt::Key_Alt, "", false, -1},
      {Qt::Key_Delete, "\x7f", false, -1},  {Qt::Key_1, "1", true, -1},
  };
  for (const AsciiCase& c : cases) {
    const auto ascii = KeyAsciiOf(c.qt_key, c.text, c.ctrl);
    if (c.expected < 0) {
      EXPECT_FALSE(ascii.has_value()) << "Qt key 0x" << std::hex << c.qt_key;
    } else {
      // Stops the test before an empty optional is read on the next line; the remaining cases are
      // then not run.
      ASSERT_TRUE(ascii.has_value()) << "Qt key 0x" << std::hex << c.qt_key;
      EXPECT_EQ(*ascii, c.expected) << "Qt key 0x" << std::hex << c.qt_key;
    }
  }
}

}  // namespace
