// SPDX-License-Identifier: MIT
// The rights the About box asks for when it opens a key under
// HKEY_LOCAL_MACHINE. Wine and the Linux layer grant any mask, so only this
// test notices a mask that Windows would refuse to a standard user.
#include <gtest/gtest.h>

#include "platform/winapi/winapi.h"
#include "ui/registry_value.h"

namespace kavrel {
namespace {

struct Right {
  const char* name;
  win::REGSAM bits;
  bool wanted;  // needed to read values; otherwise refused to a standard user
};

TEST(RegistryAccess, AsksForReadRightsOnly) {
  const Right rights[] = {
      {"KEY_QUERY_VALUE", 0x0001, true},     {"KEY_SET_VALUE", 0x0002, false},
      {"KEY_CREATE_SUB_KEY", 0x0004, false}, {"KEY_CREATE_LINK", 0x0020, false},
      {"DELETE", 0x00010000, false},         {"WRITE_DAC", 0x00040000, false},
      {"WRITE_OWNER", 0x00080000, false},    {"MAXIMUM_ALLOWED", 0x02000000, false},
      {"GENERIC_WRITE", 0x40000000, false},  {"GENERIC_ALL", 0x10000000, false},
  };
  for (const Right& right : rights) {
    EXPECT_EQ((kKeyAccess & right.bits) != 0, right.wanted) << right.name;
  }
  // KEY_READ exactly: query value, enumerate subkeys, notify, read control.
  EXPECT_EQ(kKeyAccess, 0x20019u);
}

}  // namespace
}  // namespace kavrel
