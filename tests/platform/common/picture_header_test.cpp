// SPDX-License-Identifier: MIT
// The size a JPEG or a GIF declares, read before any decoder runs: from
// real pictures, from headers that claim a huge size in a few bytes, and
// from headers cut short or damaged.
#include "platform/common/picture_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A JPEG's segments up to its frame: an APP0 and a table before the SOF,
// as encoders write them.
Bytes Jpeg(std::uint8_t frame_marker, std::uint16_t width, std::uint16_t height) {
  // Twenty bytes: the start marker, then the APP0 marker and its 16 bytes. A segment's length
  // counts its own two length bytes, so 0x10 covers those and 14 bytes of content.
  Bytes bytes = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F',
                 0,    1,    1,    0,    0,    1,    0,   1,   0,   0};
  // Length 4 is the two length bytes and two bytes of content, so the next marker starts at offset
  // 26.
  bytes.insert(bytes.end(), {0xFF, 0xDB, 0x00, 0x04, 0x00, 0x01});  // a table, cut to its length
  // The second 0xFF doubles as the prefix of the frame marker appended next, which stands at
  // offset 28.
  bytes.insert(bytes.end(), {0xFF, 0xFF});                          // fill bytes before a marker
  // Big-endian, and height comes before width: 600 wide is stored as 0x02, 0x58. The length 0x11
  // is 17: two length bytes, one of precision, four of size, one component count and the nine
  // bytes below.
  bytes.insert(bytes.end(),
               {frame_marker, 0x00, 0x11, 0x08, static_cast<std::uint8_t>(height >> 8),
                static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
                static_cast<std::uint8_t>(width), 0x03});
  bytes.insert(bytes.end(), 9, 0x11);  // the three components
  bytes.insert(bytes.end(), {0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xD9});
  return bytes;
}

// Builds a GIF with a screen of width by height and one image placed at (2, 3) on it. The pieces
// end at offsets 13, 19, 27 and 37, which the Cut cases below rely on.
Bytes Gif(std::uint16_t width, std::uint16_t height, std::uint16_t image_width,
          std::uint16_t image_height) {
  // Sizes are little-endian here, unlike in a JPEG. The flag byte 0x80 announces a global colour
  // table of the smallest size, two entries of three bytes.
  Bytes bytes = {'G',
                 'I',
                 'F',
                 '8',
                 '9',
                 'a',
                 static_cast<std::uint8_t>(width),
                 static_cast<std::uint8_t>(width >> 8),
                 static_cast<std::uint8_t>(height),
                 static_cast<std::uint8_t>(height >> 8),
                 0x80,
                 0,
                 0};
  bytes.insert(bytes.end(), 6, 0);                                  // two colours
  bytes.insert(bytes.end(), {0x21, 0xF9, 0x04, 0, 0, 0, 0, 0x00});  // control extension
  // The image descriptor: left 2, top 3, then the image's own size. A reader has to add the offset
  // to learn how far the image reaches.
  bytes.insert(bytes.end(), {0x2C, 2, 0, 3, 0, static_cast<std::uint8_t>(image_width),
                             static_cast<std::uint8_t>(image_width >> 8),
                             static_cast<std::uint8_t>(image_height),
                             static_cast<std::uint8_t>(image_height >> 8), 0});
  bytes.insert(bytes.end(), {0x02, 0x02, 0x44, 0x01, 0x00, 0x3B});
  return bytes;
}

// Meant for sizes below the current one; a larger size would append zero bytes instead of cutting.
Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// Appends the GIF trailer, which turns a file cut before its image into a complete one without
// images.
Bytes WithEnd(Bytes bytes) {
  bytes.push_back(0x3B);
  return bytes;
}

TEST(PictureHeaderTest, TheSizeEachHeaderDeclares) {
  struct Case {
    const char* what;
    Bytes bytes;
    // Three outcomes: nullopt for bytes that are neither JPEG nor GIF, {0, 0} for one of these
    // whose size cannot be read, and otherwise the declared size.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
  };
  // The larger of screen and image counts: an image 30000 by 20 at (2, 3) on a 16 by 16 screen
  // gives 30002 by 23. The cuts hit chosen spots: JPEG byte 30 is inside the frame's length field,
  // GIF byte 15 in the colour table, byte 27 just before the image and byte 30 within its
  // descriptor.
  const Case cases[] = {
      {"a baseline JPEG", Jpeg(0xC0, 600, 330), {{600, 330}}},
      {"a progressive JPEG", Jpeg(0xC2, 300, 20), {{300, 20}}},
      {"a JPEG bomb of a few bytes", Jpeg(0xC0, 30000, 30000), {{30000, 30000}}},
      {"a JPEG cut inside its frame", Cut(Jpeg(0xC0, 600, 330), 30), {{0, 0}}},
      {"a JPEG cut before its frame", Cut(Jpeg(0xC0, 600, 330), 21), {{0, 0}}},
      {"a JPEG with its scan before any frame",
       Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xD9},
       {{0, 0}}},
      {"a JPEG with a segment shorter than its length field",
       Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01},
       {{0, 0}}},
      {"a JPEG of the start marker alone", Bytes{0xFF, 0xD8}, {{0, 0}}},
      {"a GIF", Gif(300, 330, 10, 10), {{300, 330}}},
      {"a GIF whose image reaches beyond its screen", Gif(16, 16, 30000, 20), {{30002, 23}}},
      {"a GIF bomb", Gif(65535, 65535, 1, 1), {{65535, 65535}}},
      {"a GIF cut in its colour table", Cut(Gif(300, 330, 10, 10), 15), {{0, 0}}},
      {"a GIF cut in its image's header", Cut(Gif(300, 330, 10, 10), 30), {{0, 0}}},
      {"a GIF cut before its image", Cut(Gif(300, 330, 10, 10), 27), {{0, 0}}},
      {"a GIF of no image but its end", WithEnd(Cut(Gif(300, 330, 10, 10), 27)), {{300, 330}}},
      {"a GIF cut in its header", Cut(Gif(300, 330, 10, 10), 9), {{0, 0}}},
      {"a BMP", Bytes{'B', 'M', 0, 0, 0, 0}, std::nullopt},
      {"nothing", Bytes{}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<common::PictureSize> size = common::DeclaredPictureSize(c.bytes);
    // An assertion that stops the test, because the lines below read c.size on the strength of
    // size alone.
    ASSERT_EQ(size.has_value(), c.size.has_value());
    if (size) {
      EXPECT_EQ(size->width, c.size->first);
      EXPECT_EQ(size->height, c.size->second);
    }
  }
}

}  // namespace
