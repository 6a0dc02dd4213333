// SPDX-License-Identifier: MIT
// How the About box reads one registry value as text: the trim of the bytes
// read and the text a stored number becomes. FrmAbout::GetKeyValue, in
// registry_value.cpp, puts them together around the registry calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/winapi/winapi.h"

namespace kavrel {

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

}  // namespace kavrel
