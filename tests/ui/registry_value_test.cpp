// SPDX-License-Identifier: MIT
// GetKeyValue against small hive files: how each kind of value reads, and
// the ways a read fails.
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "platform/winapi/winapi.h"
#include "tests/support/env_guard.h"
#include "tests/support/temp_folder.h"
#include "ui/frm_about.h"
#include "ui/registry_value.h"

namespace kavrel::test {
namespace {

// Runs GetKeyValue against a hive file in a temporary folder, which an environment variable names,
// and checks how stored number bytes become hexadecimal text. Each test writes its hive before it
// reads. The result string starts as "before", which tells a value left alone from one that was
// cleared: the failed reads here return kFalse and empty it, while a value of an unconverted type
// returns kTrue and leaves it as it was.
constexpr std::int32_t kLocalMachine = static_cast<std::int32_t>(win::HKEY_LOCAL_MACHINE);
constexpr const char* kKey = "SOFTWARE\\Kavrel Test";

class RegistryValue : public ::testing::Test {
 protected:
  // Replaces the whole file, so a case sees one key holding only its own lines. The argument is
  // raw hive syntax, not a plain value.
  void WriteHive(const std::string& values) {
    folder_.Write("hive.reg",
                  "Windows Registry Editor Version 5.00\r\n\r\n"
                  "[HKEY_LOCAL_MACHINE\\" +
                      std::string(kKey) + "]\r\n" + values + "\r\n");
  }

  test_support::TempFolder folder_;
  // Members are built in declaration order: the folder has to exist before this path is formed,
  // and the path before the variable is set. Teardown runs in reverse, so the variable is restored
  // before the folder goes.
  const std::string hive_ = folder_ / "hive.reg";
  test_support::EnvGuard hive_env_{"KAVREL_REGISTRY", hive_};
};

// A count of 3 with "41" gives "41,41,41"; a count of 0 gives an empty string.
std::string HexBytes(int count, const char* byte) {
  std::string hex;
  for (int i = 0; i < count; ++i) {
    hex += (i ? "," : "");
    hex += byte;
  }
  return hex;
}

struct ValueCase {
  const char* what;
  std::string hive_line;
  Flag read;
  std::string key_val;  // KeyVal starts as "before"
};

TEST_F(RegistryValue, ReadsEachKindOfValue) {
  // Hive text doubles each backslash and C++ doubles it again, so four here stand for one in the
  // value. The bytes 03,02,01,00 are the number 0x00010203, which is 65536 + 512 + 3 = 66051.
  const ValueCase cases[] = {
      {"text with its terminating zero", "\"V\"=\"C:\\\\Tools\\\\msinfo.exe\"", kTrue,
       "C:\\Tools\\msinfo.exe"},
      {"text stored without a zero stays whole", "\"V\"=hex(1):41,42,43", kTrue, "ABC"},
      {"text stored with a zero reads the same", "\"V\"=hex(1):41,42,43,00", kTrue, "ABC"},
      {"a number, most significant byte first, then formatted", "\"V\"=hex(4):03,02,01,00", kTrue,
       "66051"},
      {"a number written as dword", "\"V\"=dword:00010203", kTrue, "66051"},
      {"1023 characters and the zero fill the buffer exactly",
       "\"V\"=hex(1):" + HexBytes(1023, "41") + ",00", kTrue, std::string(1023, 'A')},
      {"more than the buffer holds counts as absent", "\"V\"=hex(1):" + HexBytes(1025, "41"),
       kFalse, ""},
      {"another type is read but leaves KeyVal alone", "\"V\"=hex:01,02", kTrue, "before"},
      {"a missing value", "\"Other\"=\"x\"", kFalse, ""},
  };
  for (const ValueCase& c : cases) {
    // The path stays the same for all cases, so they depend on the file being read afresh by each
    // call.
    WriteHive(c.hive_line);
    std::string key_val = "before";
    EXPECT_EQ(FrmAbout::GetKeyValue(kLocalMachine, kKey, "V", key_val), c.read) << c.what;
    EXPECT_EQ(key_val, c.key_val) << c.what;
  }
}

TEST_F(RegistryValue, MissingKeyOrUnreadableHiveFails) {
  WriteHive("\"V\"=\"x\"");
  std::string key_val = "before";
  EXPECT_EQ(FrmAbout::GetKeyValue(kLocalMachine, "SOFTWARE\\Nowhere", "V", key_val), kFalse);
  EXPECT_EQ(key_val, "");

  // Overrides the fixture's variable until the test ends. It is destroyed before the fixture, so
  // it puts back the fixture's path first.
  const test_support::EnvGuard missing_hive{"KAVREL_REGISTRY", hive_ + ".missing"};
  // The read above has emptied the string, so without this reset the second failure couldn't show
  // that it clears it too.
  key_val = "before";
  EXPECT_EQ(FrmAbout::GetKeyValue(kLocalMachine, kKey, "V", key_val), kFalse);
  EXPECT_EQ(key_val, "");
}

// An empty value leaves nothing for the trim to look at: a runtime error that
// only StartSysInfo's trap catches.
TEST_F(RegistryValue, EmptyValueRaisesARuntimeError) {
  // Text of zero bytes, without even a terminating zero.
  WriteHive("\"V\"=hex(1):");
  std::string key_val = "before";
  EXPECT_THROW(FrmAbout::GetKeyValue(kLocalMachine, kKey, "V", key_val), forms::RuntimeError);
}

// The bytes 03 02 01 00 lose the final zero, and 03 02 01 read from the back gives 010203. Only
// one zero is trimmed, so four zeros still leave three, and ff 0a, which has none, keeps both
// bytes.
TEST(StoredNumberText, IsHexOfEveryKeptByteLastFirst) {
  const struct {
    // The entries below pass explicit lengths, because a string built from a plain literal would
    // stop at its first zero byte.
    std::string bytes;
    const char* hex;
  } cases[] = {
      {std::string("\x03\x02\x01\x00", 4), "&h010203"},  // the zero high byte is trimmed
      {std::string("\xff\x0a", 2), "&h0AFF"},
      {std::string("\x00\x00\x00\x00", 4), "&h000000"},
  };
  for (const auto& c : cases) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    const std::string_view kept = TrimValue(data, static_cast<std::uint32_t>(c.bytes.size()));
    EXPECT_EQ(HexOfStoredNumber(kept), c.hex);
  }
}

}  // namespace
}  // namespace kavrel::test
