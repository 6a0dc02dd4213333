// SPDX-License-Identifier: MIT
#include "platform/common/picture_header.h"

#include <algorithm>
#include <cstddef>

namespace common {
namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t BigEndian16(Bytes bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 8 | bytes[at + 1];
}

std::uint32_t LittleEndian16(Bytes bytes, std::size_t at) {
  return std::uint32_t{bytes[at + 1]} << 8 | bytes[at];
}

// Start of frame, of every coding; C4, C8 and CC share the range but are
// tables and a reserved marker.
bool IsStartOfFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM, the restarts, SOI.
bool StandsAlone(std::uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

std::optional<PictureSize> JpegSize(Bytes bytes) {
  std::size_t at = 2;  // past the start of image
  for (;;) {
    if (at >= bytes.size() || bytes[at] != 0xFF) return std::nullopt;
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;  // fill bytes
    if (at >= bytes.size()) return std::nullopt;
    const std::uint8_t marker = bytes[at++];
    if (StandsAlone(marker)) continue;
    // The scan, or the end, before any frame: no size was said.
    if (marker == 0xDA || marker == 0xD9 || at + 2 > bytes.size()) return std::nullopt;
    const std::uint32_t length = BigEndian16(bytes, at);
    if (length < 2) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      // length, precision, height, width
      if (length < 7 || at + 7 > bytes.size()) return std::nullopt;
      return PictureSize{BigEndian16(bytes, at + 5), BigEndian16(bytes, at + 3)};
    }
    at += length;
  }
}

// The sub-blocks of an extension, up to the empty one that ends them;
// where the next block begins, or nothing when the bytes end first.
std::optional<std::size_t> PastSubBlocks(Bytes bytes, std::size_t at) {
  while (at < bytes.size()) {
    const std::size_t length = bytes[at];
    at += 1 + length;
    if (length == 0) return at;
  }
  return std::nullopt;
}

// The size is said whole only with the first image, which may reach beyond
// the logical screen.
std::optional<PictureSize> GifSize(Bytes bytes) {
  if (bytes.size() < 13) return std::nullopt;
  PictureSize size{LittleEndian16(bytes, 6), LittleEndian16(bytes, 8)};
  const std::uint8_t flags = bytes[10];
  std::size_t at = 13;
  if (flags & 0x80) at += std::size_t{3} << ((flags & 0x07) + 1);  // the global colour table
  while (at < bytes.size() && bytes[at] == 0x21) {                 // extensions first
    const std::optional<std::size_t> next = PastSubBlocks(bytes, at + 2);
    if (!next) return std::nullopt;
    at = *next;
  }
  if (at >= bytes.size()) return std::nullopt;
  if (bytes[at] != 0x2C) return size;  // no image: the decoder finds nothing to show
  if (at + 9 > bytes.size()) return std::nullopt;
  const std::uint32_t right = LittleEndian16(bytes, at + 1) + LittleEndian16(bytes, at + 5);
  const std::uint32_t bottom = LittleEndian16(bytes, at + 3) + LittleEndian16(bytes, at + 7);
  size.width = std::max(size.width, right);
  size.height = std::max(size.height, bottom);
  return size;
}

bool StartsWith(Bytes bytes, std::initializer_list<std::uint8_t> start) {
  return bytes.size() >= start.size() && std::equal(start.begin(), start.end(), bytes.begin());
}

}  // namespace

std::optional<PictureSize> DeclaredPictureSize(Bytes bytes) {
  // A JPEG or a GIF that never says its size is no picture to be shown.
  if (StartsWith(bytes, {0xFF, 0xD8})) return JpegSize(bytes).value_or(PictureSize{});
  if (StartsWith(bytes, {'G', 'I', 'F', '8', '7', 'a'}) ||
      StartsWith(bytes, {'G', 'I', 'F', '8', '9', 'a'})) {
    return GifSize(bytes).value_or(PictureSize{});
  }
  return std::nullopt;
}

}  // namespace common
