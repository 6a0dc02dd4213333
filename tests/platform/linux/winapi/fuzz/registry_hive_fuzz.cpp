// SPDX-License-Identifier: MIT
// Any text given to the hive parser: it must answer without a crash or a
// sanitizer report, and every key it reads must be found again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/linux/winapi/registry_hive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto hive = win::ParseHive({reinterpret_cast<const char*>(data), size});
  if (!hive) return 0;
  for (const auto& [path, values] : hive->keys) {
    if (!hive->HasKey(path)) __builtin_trap();
    for (const auto& [name, value] : values) {
      if (hive->Find(path, name) != &value) __builtin_trap();
    }
  }
  return 0;
}
