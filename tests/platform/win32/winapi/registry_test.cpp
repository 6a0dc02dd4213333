// SPDX-License-Identifier: MIT
// The About box's registry calls through the layer, against the real
// registry: HKEY_LOCAL_MACHINE as the game spells it (0x80000002) reaches the
// real root, and values, sizes and results come back as Windows gives them.
#include "platform/win32/winapi/handles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {
// Taken outside namespace win, where the macro's HKEY is Windows' own.
const ::HKEY kRealLocalMachine = HKEY_LOCAL_MACHINE;
}  // namespace

namespace win {
namespace {

constexpr const char* kKey = "SOFTWARE\\Kavrel Test\\Layer";
constexpr REGSAM kRead = 0x20019;  // KEY_READ

class RealRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(kRealLocalMachine, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &key, nullptr),
              ERROR_SUCCESS);
    const char text[] = "C:\\Tools\\msinfo32.exe";
    ::RegSetValueExA(key, "Text", 0, REG_SZ, reinterpret_cast<const ::BYTE*>(text), sizeof text);
    const ::DWORD number = 0x00010203;
    ::RegSetValueExA(key, "Number", 0, REG_DWORD, reinterpret_cast<const ::BYTE*>(&number),
                     sizeof number);
    ::RegCloseKey(key);
  }
  void TearDown() override { ::RegDeleteTreeA(kRealLocalMachine, "SOFTWARE\\Kavrel Test"); }
};

TEST_F(RealRegistry, OpensBelowTheGamesLocalMachineValueWithReadRights) {
  const HKEY game_root = 0x80000002;
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyExA(game_root, kKey, 0, kRead, &key), ERROR_SUCCESS);
  EXPECT_NE(key, 0u);

  std::array<BYTE, 1024> data{};
  DWORD size = static_cast<DWORD>(data.size());
  DWORD type = 0;
  ASSERT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, data.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, sizeof "C:\\Tools\\msinfo32.exe");  // with the terminating zero
  EXPECT_STREQ(reinterpret_cast<const char*>(data.data()), "C:\\Tools\\msinfo32.exe");

  size = static_cast<DWORD>(data.size());
  ASSERT_EQ(RegQueryValueExA(key, "Number", nullptr, &type, data.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(data[0], 0x03);
  EXPECT_EQ(data[2], 0x01);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RealRegistry, FailuresComeBackAsWindowsGivesThem) {
  HKEY key = 0x1234;
  EXPECT_EQ(RegOpenKeyExA(0x80000002, "SOFTWARE\\Kavrel Test\\Nowhere", 0, kRead, &key),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, 0u);

  ASSERT_EQ(RegOpenKeyExA(0x80000002, kKey, 0, kRead, &key), ERROR_SUCCESS);
  std::array<BYTE, 4> small{};
  DWORD size = static_cast<DWORD>(small.size());
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, small.data(), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, sizeof "C:\\Tools\\msinfo32.exe");  // what it would take
  size = static_cast<DWORD>(small.size());
  EXPECT_EQ(RegQueryValueExA(key, "Absent", nullptr, &type, small.data(), &size),
            ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);

  // The About box closes the null key after a failed open; nothing happens.
  EXPECT_NE(RegCloseKey(0), ERROR_SUCCESS);
}

}  // namespace
}  // namespace win
