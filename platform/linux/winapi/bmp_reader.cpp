// SPDX-License-Identifier: MIT
#include "platform/linux/winapi/bmp_reader.h"

#include <array>
#include <bit>
#include <new>

namespace win {
namespace {

// Decoding runs in two stages. ReadLayout checks the headers, masks, palette and extent of the
// pixel data against the file's size and boils them down to a Layout; DecodeBmp then hands
// DecodeRow a pointer straight into the file's bytes for each output row. Reader's getters and
// DecodeRow check no bounds themselves, so their reads rest on a Has call made earlier in
// ReadLayout. A new field or format needs such a check before it is read.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kFileHeaderSize = 14;

class Reader final {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Has(std::size_t offset, std::size_t count) const {
    // Subtracting after the first test avoids the sum offset + count, which could wrap round for a
    // huge count.
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  // Little-endian, put together byte by byte, so neither the host's byte order nor an odd offset
  // matters.
  std::uint32_t U16(std::size_t at) const {
    return static_cast<std::uint32_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  const std::uint8_t* At(std::size_t at) const { return bytes_.data() + at; }

 private:
  std::span<const std::uint8_t> bytes_;
};

// One colour channel of a bit-field pixel, widened to 8 bits.
struct Channel {
  int shift = 0;
  int bits = 0;

  // The mask must be one unbroken run of ones, which ReadLayout checks first: 0xF800 gives shift
  // 11 and bits 5. A zero mask keeps bits at 0, and Extract then yields 0.
  static Channel From(std::uint32_t mask) {
    if (mask == 0) return {};
    return {std::countr_zero(mask), std::popcount(mask)};
  }
  std::uint32_t Extract(std::uint32_t pixel) const {
    if (bits == 0) return 0;
    // Shifting 1u by 32 is undefined, so a full 32-bit mask has its maximum spelled out.
    const std::uint32_t max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    const std::uint64_t value = (pixel >> shift) & max;
    // Scales with rounding, so the highest value reaches 255: with 5 bits max is 31, and 16
    // becomes (4080 + 15) / 31 = 132. The product needs the 64 bits when the mask is wide.
    return static_cast<std::uint32_t>((value * 255 + max / 2) / max);
  }
};

bool IsContiguous(std::uint32_t mask) {
  if (mask == 0) return true;
  const std::uint32_t shifted = mask >> std::countr_zero(mask);
  // A run of ones plus one shares no bit with the run: 0b0111 & 0b1000 is 0, while 0b0101 & 0b0110
  // leaves 0b0100. The full mask wraps to 0 and passes.
  return (shifted & (shifted + 1)) == 0;
}

struct Layout {
  int width = 0;
  int height = 0;
  bool top_down = false;
  std::uint32_t bits = 0;
  std::size_t stride = 0;
  std::size_t data_offset = 0;
  std::array<Channel, 3> channels{};  // red, green, blue of a bit-field file
  bool bit_fields = false;
  std::array<std::uint32_t, 256> palette{};
  std::uint32_t palette_size = 0;
};

std::optional<Layout> ReadLayout(const Reader& in, int max_side) {
  if (!in.Has(0, kFileHeaderSize + 4) || in.U16(0) != 0x4D42) return {};  // "BM"
  const std::uint32_t header_size = in.U32(kFileHeaderSize);
  // Each of these sizes guarantees the 40 bytes that the fixed offsets below read.
  if (header_size != 40 && header_size != 52 && header_size != 56 && header_size != 108 &&
      header_size != 124) {
    return {};
  }
  if (!in.Has(kFileHeaderSize, header_size)) return {};
  const std::size_t info = kFileHeaderSize;
  Layout layout;
  const std::int32_t width = in.I32(info + 4);
  const std::int32_t height = in.I32(info + 8);
  const std::uint32_t planes = in.U16(info + 12);
  layout.bits = in.U16(info + 14);
  const std::uint32_t compression = in.U32(info + 16);
  const std::uint32_t colours_used = in.U32(info + 32);

  if (planes != 1 || width <= 0 || width > max_side || height == 0) return {};
  // Ruling this out before the negation below keeps away the lowest 32-bit value, which has no
  // positive counterpart.
  if (height < -max_side || height > max_side) return {};
  layout.width = width;
  layout.height = height < 0 ? -height : height;
  layout.top_down = height < 0;

  std::size_t after_header = info + header_size;
  // Bit fields at any depth but 32 fall to the next branch and are refused there.
  if (compression == kBitFields && layout.bits == 32) {
    // A plain info header is followed by the three masks; the later headers
    // hold them inside.
    std::size_t masks = info + 40;
    if (header_size == 40) {
      // Here masks equals after_header, 14 + 40 = 54, so the masks lie outside the header checked
      // above and need their own test.
      if (!in.Has(after_header, 12)) return {};
      after_header += 12;
    }
    for (std::size_t i = 0; i < 3; ++i) {
      const std::uint32_t mask = in.U32(masks + 4 * i);
      if (!IsContiguous(mask)) return {};
      layout.channels[i] = Channel::From(mask);
    }
    layout.bit_fields = true;
  } else if (compression != kRgb) {
    return {};
  }

  switch (layout.bits) {
    case 1:
    case 4:
    case 8: {
      const std::uint32_t most = 1u << layout.bits;
      // A count of 0 means a full table, 16 entries at 4 bits. Refusing a larger one keeps the
      // loop inside the 256-entry array.
      layout.palette_size = colours_used == 0 ? most : colours_used;
      if (layout.palette_size > most) return {};
      if (!in.Has(after_header, static_cast<std::size_t>(layout.palette_size) * 4)) return {};
      for (std::uint32_t i = 0; i < layout.palette_size; ++i) {
        const std::uint8_t* entry = in.At(after_header + 4 * i);  // blue, green, red, unused
        layout.palette[i] = static_cast<std::uint32_t>(entry[2] << 16 | entry[1] << 8 | entry[0]);
      }
      break;
    }
    case 24:
    case 32:
      break;
    default:
      return {};
  }

  // Stored rows are padded to whole 4-byte words: 5 pixels of 24 bits are 120 bits, (120 + 31) /
  // 32 = 4 words, 16 bytes.
  layout.stride = (static_cast<std::size_t>(layout.width) * layout.bits + 31) / 32 * 4;
  layout.data_offset = in.U32(10);
  // A gap before the pixels is allowed, but they may not start inside the headers, masks or
  // palette.
  if (layout.data_offset < after_header) return {};
  // This one test covers every row DecodeRow will read, and ties the size DecodeBmp allocates to
  // the length of the file.
  if (!in.Has(layout.data_offset, layout.stride * static_cast<std::size_t>(layout.height))) {
    return {};
  }
  return layout;
}

void DecodeRow(const Layout& layout, const std::uint8_t* row, std::uint32_t* out) {
  const int w = layout.width;
  switch (layout.bits) {
    case 1:
    case 4:
    case 8: {
      const unsigned bits = layout.bits;
      const unsigned per_byte = 8 / bits;
      const unsigned mask = (1u << bits) - 1;
      for (int x = 0; x < w; ++x) {
        const unsigned byte = row[static_cast<unsigned>(x) / per_byte];
        // The leftmost pixel sits in the highest bits of its byte: at 4 bits, x = 0 shifts by 4
        // and x = 1 by 0.
        const unsigned shift = 8 - bits * (static_cast<unsigned>(x) % per_byte + 1);
        const unsigned index = byte >> shift & mask;
        // An index past a short palette shows black.
        out[x] = index < layout.palette_size ? layout.palette[index] : 0;
      }
      break;
    }
    case 24:
      for (int x = 0; x < w; ++x, row += 3) {
        out[x] = static_cast<std::uint32_t>(row[2] << 16 | row[1] << 8 | row[0]);
      }
      break;
    default:  // 32
      for (int x = 0; x < w; ++x, row += 4) {
        if (!layout.bit_fields) {
          out[x] = static_cast<std::uint32_t>(row[2] << 16 | row[1] << 8 | row[0]);
          continue;
        }
        // The fourth byte is made unsigned before its shift, as 128 or more would reach the sign
        // bit of an int.
        const std::uint32_t pixel =
            static_cast<std::uint32_t>(row[0] | row[1] << 8 | row[2] << 16) |
            static_cast<std::uint32_t>(row[3]) << 24;
        out[x] = layout.channels[0].Extract(pixel) << 16 | layout.channels[1].Extract(pixel) << 8 |
                 layout.channels[2].Extract(pixel);
      }
      break;
  }
}

}  // namespace

std::optional<DecodedBmp> DecodeBmp(std::span<const std::uint8_t> file, int max_side) {
  const Reader in(file);
  const std::optional<Layout> layout = ReadLayout(in, max_side);
  if (!layout) return {};
  // Running out of memory is answered with nothing, just like a bad file.
  try {
    DecodedBmp image;
    image.width = layout->width;
    image.height = layout->height;
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
      // Output starts with the top row, so a bottom-up file 3 rows high is read in the order 2, 1,
      // 0.
      const int stored = layout->top_down ? y : image.height - 1 - y;
      DecodeRow(*layout,
                in.At(layout->data_offset + static_cast<std::size_t>(stored) * layout->stride),
                image.pixels.data() +
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width));
    }
    return image;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace win
