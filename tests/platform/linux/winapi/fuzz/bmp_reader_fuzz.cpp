// SPDX-License-Identifier: MIT
// Any bytes given to the BMP reader: it must answer without a crash, a
// sanitizer report or a picture that contradicts itself.
#include <cstddef>
#include <cstdint>

#include "platform/linux/winapi/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto image = win::DecodeBmp({data, size});
  if (!image) return 0;
  const auto expected =
      static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height);
  if (image->width <= 0 || image->height <= 0 || image->pixels.size() != expected) __builtin_trap();
  for (const std::uint32_t pixel : image->pixels) {
    if (pixel > 0x00FFFFFFu) __builtin_trap();
  }
  return 0;
}
