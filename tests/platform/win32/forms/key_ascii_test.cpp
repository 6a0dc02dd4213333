// SPDX-License-Identifier: MIT
// Which typed characters raise a KeyPress, and with what code.
#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "platform/win32/forms/key_ascii.h"
#include "platform/win32/forms/look.h"

namespace {

struct CharCase {
  wchar_t unit;
  bool ctrl;
  int expected;  // -1: no KeyPress
};

TEST(KeyAsciiTest, CharactersAndControlKeysMapAsTheGameExpects) {
  const CharCase cases[] = {
      {L'a', false, 'a'},   {L'Z', false, 'Z'},   {L'7', false, '7'},   {L' ', false, 32},
      {L'~', false, '~'},   {L'\r', false, 13},   {0x1B, false, 27},    {L'\b', false, 8},
      {L'\t', false, -1},   {1, true, 1},         {5, true, 5},         {26, true, 26},
      {L'\t', true, 9},     {0x1C, true, -1},     {0x7F, true, -1},     {0x00E9, false, 0xE9},
      {0x00FF, false, 255}, {0x20AC, false, '?'}, {0xD83D, false, '?'}, {0xDE00, false, -1},
  };
  for (const CharCase& c : cases) {
    const auto ascii = forms::keys::KeyAsciiOfChar(c.unit, c.ctrl);
    if (c.expected < 0) {
      EXPECT_FALSE(ascii) << "U+" << std::hex << static_cast<int>(c.unit) << " ctrl " << c.ctrl;
    } else {
      ASSERT_TRUE(ascii) << "U+" << std::hex << static_cast<int>(c.unit);
      EXPECT_EQ(*ascii, c.expected) << "U+" << std::hex << static_cast<int>(c.unit);
    }
  }
}

}  // namespace

namespace {

// Whole screen pixels per game pixel, the nearest whole number to the
// screen's scale, so 150 % shows the play area at twice its size.
TEST(ScaleTest, ScreensAreScaledByTheNearestWholeNumberAndNeverBelowOne) {
  const std::pair<unsigned, int> cases[] = {{0, 1},   {72, 1},  {96, 1},  {120, 1},
                                            {143, 1}, {144, 2}, {168, 2}, {192, 2},
                                            {239, 2}, {240, 3}, {288, 3}, {384, 4}};
  for (const auto& [dpi, scale] : cases) EXPECT_EQ(forms::look::ScaleForDpi(dpi), scale) << dpi;
}

// The virtual keys the view keys are made of, and a few that are not.
TEST(ViewKeyTest, VirtualKeysNameTheirCaps) {
  using forms::internal::ViewCap;
  const std::pair<unsigned, ViewCap> cases[] = {
      {VK_OEM_PLUS, ViewCap::kPlus},  {VK_ADD, ViewCap::kPlus},     {VK_OEM_MINUS, ViewCap::kMinus},
      {VK_SUBTRACT, ViewCap::kMinus}, {'0', ViewCap::kZero},        {VK_NUMPAD0, ViewCap::kZero},
      {VK_F11, ViewCap::kF11},        {VK_RETURN, ViewCap::kEnter}, {'E', ViewCap::kOther},
      {VK_F2, ViewCap::kOther},
  };
  for (const auto& [virtual_key, cap] : cases) {
    EXPECT_EQ(forms::keys::ViewCapOf(virtual_key), cap) << "key " << virtual_key;
  }
}

}  // namespace
