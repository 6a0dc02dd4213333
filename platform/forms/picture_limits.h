// SPDX-License-Identifier: MIT
// What the forms runtime takes as a picture from a file.
#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <span>

namespace forms::internal {

// The game's largest picture is 600 pixels wide; a header declaring more
// than this would only cost memory and a long stall at every activation.
inline constexpr int kMaxPictureSide = 4096;
// Far more than any JPEG of that size needs.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;

// Qt's readers on the bytes of a file, as LoadPicture calls them; a null
// image for anything that is no picture or one beyond the limits.
QImage DecodePicture(std::span<const std::uint8_t> bytes);

}  // namespace forms::internal
