// SPDX-License-Identifier: MIT
// What the forms runtime takes as a picture from a file, on either backend.
#pragma once

#include <cstddef>

namespace forms::internal {

// The game's largest picture is 600 pixels wide; a header declaring more
// than this would only cost memory and a long stall at every activation.
inline constexpr int kMaxPictureSide = 4096;
// Far more than any JPEG of that size needs.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;

}  // namespace forms::internal
