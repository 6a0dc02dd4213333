// SPDX-License-Identifier: MIT
// Any bytes given to the picture header reader: it must answer without a
// crash or a sanitizer report, and what it reads must not change with what
// follows the header.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/common/picture_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto size_read = common::DeclaredPictureSize(bytes);
  std::vector<std::uint8_t> longer(data, data + size);
  longer.resize(size + 64, 0x5A);
  const auto size_longer = common::DeclaredPictureSize(longer);
  // Bytes after a header that said its size change nothing.
  if (size_read && size_read->width != 0 &&
      (!size_longer || size_longer->width != size_read->width ||
       size_longer->height != size_read->height)) {
    __builtin_trap();
  }
  return 0;
}
