// SPDX-License-Identifier: MIT
// The About box: the game's name and version, the author's details, the
// System Information launcher and the mail link.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/forms.h"
#include "rules/game_state.h"

namespace kavrel {

class FrmAbout final : public forms::Form {
 public:
  FrmAbout();

  // Launches the System Information tool named in the registry, or tells
  // the user that it is unavailable. The only routine that traps errors.
  void StartSysInfo();

  // Reads one registry value as text: true when it was read. A failure
  // empties KeyVal; a value of type other than text or number leaves it be.
  // Needs no window, so it is usable before any window exists.
  static Flag GetKeyValue(const std::int32_t& KeyRoot, const std::string& KeyName,
                          const std::string& SubKeyRef, std::string& KeyVal);

 private:
  void cmdOK_Click();
};

namespace about_detail {
// The rights GetKeyValue asks for: read only (KEY_READ: query value,
// enumerate subkeys, notify, read control). Windows refuses a standard user
// any write right under HKEY_LOCAL_MACHINE, so asking for more would make
// every read fail there and System Information always "unavailable".
inline constexpr win::REGSAM kKeyAccess = 0x20019;
// The bytes of a value that count: a terminating zero is dropped, so a string
// stored with or without one reads the same. Nothing is left of an empty
// value to test, which is a runtime error.
std::string_view TrimValue(const std::uint8_t* data, std::uint32_t size);
// "&h" and every byte as two upper-case hex digits, the last one first, so
// that a number stored least significant byte first reads the right way round.
std::string HexOfStoredNumber(std::string_view kept);
}  // namespace about_detail

}  // namespace kavrel
