// SPDX-License-Identifier: MIT
// The size a JPEG or a GIF says it has, read from its first bytes, so that a
// picture declaring a huge size is refused before any decoder sets aside
// memory for it: a few hundred bytes can claim 30000 x 30000 pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace common {

struct PictureSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The size declared by a JPEG (its first start-of-frame segment) or a GIF
// (its logical screen, or its first image where that reaches further);
// 0 x 0 for a JPEG or GIF whose bytes end before they say it whole; nothing
// for any other kind of file.
std::optional<PictureSize> DeclaredPictureSize(std::span<const std::uint8_t> bytes);

}  // namespace common
