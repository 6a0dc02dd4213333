// SPDX-License-Identifier: MIT
// The one conversion between the game's 32-bit handles and real ones.
#include "platform/winapi/win32/handles.h"

#include <gtest/gtest.h>

#include <cstdint>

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

TEST(HandleConversion, AHandleWithMoreBitsDoesNotFit) {
  // An address such as a module handle: its upper half is neither zero nor
  // the sign of the lower half.
  const auto wide = reinterpret_cast<::HANDLE>(static_cast<std::uintptr_t>(0x0000000140000000ull));
  EXPECT_FALSE(Fits(wide));
  const auto unsigned_high = reinterpret_cast<::HANDLE>(static_cast<std::uintptr_t>(0x80000002ull));
  EXPECT_FALSE(Fits(unsigned_high));
}

}  // namespace
}  // namespace win::native
