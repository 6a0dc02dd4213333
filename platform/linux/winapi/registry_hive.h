// SPDX-License-Identifier: MIT
/* The registry as a text file in the format of registry exports:

     Windows Registry Editor Version 5.00

     [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
     "PATH"="C:\\Program Files\\msinfo32.exe"
     "Count"=dword:00010203
     "Raw"=hex(1):41,42,\
       43
     @="the key's default value"
*/
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

struct RegistryValue {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;  // exactly the bytes stored
};

// Names are kept folded to lower case, as Windows compares them without
// regard to case. Key paths are full ("hkey_local_machine\software\...");
// the default value is named "".
struct Hive {
  std::map<std::string, std::map<std::string, RegistryValue>> keys;

  // True for a key named in the file and for every key above one.
  bool HasKey(const std::string& folded_path) const;
  const RegistryValue* Find(const std::string& folded_path, const std::string& folded_name) const;
};

std::string FoldRegistryName(std::string_view name);

// A key path as the index keeps it: folded, one "\\" between names, none at
// either end, so "A\\\\B\\" and "a\\b" name the same key.
std::string NormaliseKeyPath(std::string_view path);

// Nothing for text that is not a well-formed export: such a hive is taken
// as empty rather than half read.
std::optional<Hive> ParseHive(std::string_view text);

}  // namespace win
