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

// The view keys by virtual-key code, and the near misses that must stay
// with the game or the menus: Alt+Plus, Ctrl+Alt+Enter, a plain Plus or
// Enter, the Windows key, a key already down.
TEST(ViewKeyTest, ZoomAndFullscreenKeysOnly) {
  using forms::ViewKey;
  using forms::keys::ViewPress;
  const std::pair<ViewPress, std::optional<ViewKey>> cases[] = {
      {{VK_OEM_PLUS, true}, ViewKey::kZoomIn},
      {{VK_ADD, true}, ViewKey::kZoomIn},
      {{VK_OEM_MINUS, true}, ViewKey::kZoomOut},
      {{VK_SUBTRACT, true}, ViewKey::kZoomOut},
      {{'0', true}, ViewKey::kZoomReset},
      {{VK_NUMPAD0, true}, ViewKey::kZoomReset},
      {{VK_F11}, ViewKey::kFullScreen},
      {{VK_RETURN, false, true}, ViewKey::kFullScreen},
      {{VK_OEM_PLUS}, std::nullopt},
      {{VK_OEM_PLUS, false, true}, std::nullopt},
      {{'0'}, std::nullopt},
      {{VK_RETURN}, std::nullopt},
      {{VK_RETURN, true, true}, std::nullopt},
      {{VK_F11, true}, std::nullopt},
      {{VK_OEM_PLUS, true, false, true}, std::nullopt},
      {{VK_OEM_PLUS, true, false, false, true}, std::nullopt},
      {{VK_F11, false, false, false, true}, std::nullopt},
      {{'E', true}, std::nullopt},
  };
  for (const auto& [press, expected] : cases) {
    EXPECT_EQ(forms::keys::ViewKeyOf(press), expected)
        << "key " << press.virtual_key << " ctrl " << press.ctrl << " alt " << press.alt;
  }
}

}  // namespace
