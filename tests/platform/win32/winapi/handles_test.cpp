// SPDX-License-Identifier: MIT
// The one conversion between the game's 32-bit handles and real ones.
#include "platform/win32/winapi/handles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>

namespace {
// Windows' own values, taken here outside namespace win: inside it, the
// HKEY in these macros would mean the game's 32-bit type.
const ::HKEY kClassesRoot = HKEY_CLASSES_ROOT;
const ::HKEY kCurrentUser = HKEY_CURRENT_USER;
const ::HKEY kLocalMachine = HKEY_LOCAL_MACHINE;
const ::HKEY kUsers = HKEY_USERS;
}  // namespace

namespace win::native {
namespace {

TEST(HandleConversion, PredefinedKeysAreSignExtended) {
  const struct {
    const char* name;
    std::uint32_t game;
    ::HKEY real;
  } keys[] = {
      {"HKEY_CLASSES_ROOT", 0x80000000u, kClassesRoot},
      {"HKEY_CURRENT_USER", 0x80000001u, kCurrentUser},
      {"HKEY_LOCAL_MACHINE", 0x80000002u, kLocalMachine},
      {"HKEY_USERS", 0x80000003u, kUsers},
  };
  for (const auto& key : keys) {
    EXPECT_EQ(ToNative<::HKEY>(key.game), key.real) << key.name;
    EXPECT_EQ(FromNative(key.real), key.game) << key.name;
    EXPECT_TRUE(Fits(key.real)) << key.name;
  }
}

TEST(HandleConversion, ThirtyTwoBitHandlesComeBackWhole) {
  for (const std::uint32_t game : {0u, 4u, 0x0001002Cu, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    const auto real = ToNative<::HGDIOBJ>(game);
    EXPECT_EQ(FromNative(real), game) << game;
    EXPECT_TRUE(Fits(real)) << game;
  }
  EXPECT_EQ(ToNative<::HDC>(0), nullptr);
}

::HANDLE Raw(std::uint64_t value) {
  return reinterpret_cast<::HANDLE>(static_cast<std::uintptr_t>(value));
}

TEST(HandleConversion, OnlyTheLowHalfMayBeSignificant) {
  const struct {
    std::uint64_t value;
    bool fits;
  } cases[] = {
      {0x0000000000410043ull, true},
      {0x0000000083410043ull, true},   // bit 31 set, zero-extended (Wine's GDI)
      {0xFFFFFFFF83410043ull, true},   // bit 31 set, sign-extended
      {0x0000000140000000ull, false},  // an address, such as a module handle
      {0xFFFFFFFF03410043ull, false},  // upper half set, bit 31 clear
      {0x0000000100000001ull, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Fits(Raw(c.value)), c.fits) << std::hex << c.value;
    if (c.fits) {
      EXPECT_EQ(FromNative(Raw(c.value)), static_cast<std::uint32_t>(c.value));
    }
  }
}

// Windows keeps giving out new handle values as objects come and go; every
// one of them, also those with bit 31 set, must pass through the layer.
TEST(HandleConversion, ThousandsOfObjectsComeAndGoThroughTheLayer) {
  for (int i = 0; i < 20000; ++i) {
    const win::HDC dc = win::CreateCompatibleDC(0);
    const win::HBITMAP bitmap = win::CreateCompatibleBitmap(dc, 2, 2);
    ASSERT_NE(dc, 0u) << "object " << i;
    ASSERT_NE(bitmap, 0u) << "object " << i;
    ASSERT_NE(win::SelectObject(dc, bitmap), 0u) << "object " << i;
    ASSERT_NE(win::DeleteDC(dc), 0) << "object " << i;
    ASSERT_NE(win::DeleteObject(bitmap), 0) << "object " << i;
  }
}

}  // namespace
}  // namespace win::native
