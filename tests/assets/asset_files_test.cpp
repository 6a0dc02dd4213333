// SPDX-License-Identifier: MIT
// Every asset is the kind of file, and the size, that its reader expects.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <QImageReader>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace kavrel::test {
namespace {

// Checks the shipped pictures and sounds against tables of expected properties. The parameterised
// suites run once per table row: pictures are decoded through Qt, while sounds are read as raw
// bytes with their header fields taken at fixed offsets. Separate tests look at the BMP and GIF
// headers and at the icon's colours. Length checks come before the offsets are used, because a
// short file would otherwise read as zeros or past its end.
struct PictureFile {
  const char* name;
  const char* format;  // as Qt's reader names it
  int width, height;
  bool at_least;  // the game accepts larger pictures of these
};

const PictureFile kPictures[] = {
    {"Kavrel.jpg", "jpeg", 246, 200, true},
    {"Kavrel mask.jpg", "jpeg", 240, 200, true},
    {"bg.jpg", "jpeg", 600, 612, true},
    {"splash.bmp", "bmp", 400, 284, false},
    {"icon.bmp", "bmp", 32, 32, false},
    {"portrait.gif", "gif", 90, 105, false},
    {"icons/hicolor/16x16/apps/kavrel.png", "png", 16, 16, false},
    {"icons/hicolor/22x22/apps/kavrel.png", "png", 22, 22, false},
    {"icons/hicolor/24x24/apps/kavrel.png", "png", 24, 24, false},
    {"icons/hicolor/32x32/apps/kavrel.png", "png", 32, 32, false},
    {"icons/hicolor/48x48/apps/kavrel.png", "png", 48, 48, false},
    {"icons/hicolor/64x64/apps/kavrel.png", "png", 64, 64, false},
    {"icons/hicolor/128x128/apps/kavrel.png", "png", 128, 128, false},
    {"icons/hicolor/256x256/apps/kavrel.png", "png", 256, 256, false},
};

class PictureFileTest : public ::testing::TestWithParam<PictureFile> {};

// A failed decode ends the test at the assertion, so the size is compared only for a real image.
TEST_P(PictureFileTest, DecodesAtItsSize) {
  const PictureFile& p = GetParam();
  QImageReader reader(AssetPath(p.name));
  EXPECT_EQ(reader.format(), QByteArray(p.format));
  const QImage image = reader.read();
  ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
  if (p.at_least) {
    EXPECT_GE(image.width(), p.width);
    EXPECT_GE(image.height(), p.height);
  } else {
    EXPECT_EQ(image.size(), QSize(p.width, p.height));
  }
}

// GoogleTest accepts only letters, digits and underscores here, and names must differ within a
// suite. "Kavrel mask.jpg" becomes "Kavrelmaskjpg"; the icons stay distinct through the size in
// their folder.
std::string PictureName(const ::testing::TestParamInfo<PictureFile>& picture) {
  std::string name;
  for (const char* c = picture.param.name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Assets, PictureFileTest, ::testing::ValuesIn(kPictures), PictureName);

// The window pictures go through a BMP loader that must get 24-bit bottom-up
// files with the plain header, which is what "24-bit BMP" promises.
TEST(WindowPictures, BitmapsAre24BitUncompressed) {
  for (const char* name : {"splash.bmp", "icon.bmp"}) {
    SCOPED_TRACE(name);
    const QByteArray bytes = ReadBytes(name);
    // 54 bytes are the 14-byte file header and the 40-byte info header, which cover every offset
    // read below.
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(Le32(bytes, 14), 40u);                           // BITMAPINFOHEADER
    // The height is signed, and a negative one marks rows stored top-down, hence the cast before
    // comparing.
    EXPECT_GT(static_cast<std::int32_t>(Le32(bytes, 22)), 0);  // bottom-up
    EXPECT_EQ(Le16(bytes, 28), 24u);
    EXPECT_EQ(Le32(bytes, 30), 0u);  // BI_RGB
    EXPECT_EQ(static_cast<unsigned>(bytes.size()), Le32(bytes, 2));
  }
}

TEST(WindowPictures, PortraitIsOneFrameOf256Colours) {
  const QByteArray bytes = ReadBytes("portrait.gif");
  // The 6-byte signature and the 7-byte screen descriptor; the flags are at offset 10.
  ASSERT_GE(bytes.size(), 13);
  EXPECT_EQ(bytes.left(6), QByteArray("GIF89a"));
  const auto flags = static_cast<unsigned char>(bytes[10]);
  EXPECT_TRUE(flags & 0x80) << "no global colour table";
  // The low three bits hold n for a table of 2^(n+1) colours: 7 gives 2 << 7 = 256.
  EXPECT_EQ(2 << (flags & 0x07), 256);
  QImageReader reader(AssetPath("portrait.gif"));
  EXPECT_EQ(reader.imageCount(), 1);
  EXPECT_FALSE(reader.read().isNull());
}

TEST(WindowPictures, IconIsAGreenAircraftOnADarkGround) {
  const QImage icon = ReadPicture("icon.bmp");
  ASSERT_FALSE(icon.isNull());
  int dark_corners = 0, green = 0, red = 0;
  for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
    dark_corners += MaxChannel(icon.pixel(corner)) < 80;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const QRgb c = icon.pixel(x, y);
      // Green must be bright and also lead both other channels by more than 40, so white or grey
      // doesn't count: (60, 150, 90) does, (150, 150, 150) doesn't. Each true result adds 1.
      green += qGreen(c) > 120 && qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40;
      red += qRed(c) > 140 && qRed(c) > qGreen(c) + 60 && qRed(c) > qBlue(c) + 60;
    }
  EXPECT_EQ(dark_corners, 4);
  EXPECT_GT(green, 40);
  EXPECT_GT(red, 10);
}

struct SoundFile {
  const char* name;
  double min_seconds, max_seconds;
};

const SoundFile kSounds[] = {
    {"Fire.wav", 0.05, 0.3},
    {"crash.wav", 1.0, 1.5},
};

class SoundFileTest : public ::testing::TestWithParam<SoundFile> {};

// The fixed offsets hold only for the plain layout: 12 bytes of RIFF header, a 24-byte format
// chunk, then the 8-byte data header, with samples from byte 44. An extra chunk before the data
// fails the test.
TEST_P(SoundFileTest, IsMono16BitPcmOfItsLength) {
  const SoundFile& s = GetParam();
  const QByteArray bytes = ReadBytes(s.name);
  ASSERT_GE(bytes.size(), 44);
  EXPECT_EQ(bytes.mid(0, 4), QByteArray("RIFF"));
  EXPECT_EQ(bytes.mid(8, 8), QByteArray("WAVEfmt "));
  // The RIFF size leaves out its own 8 leading bytes, the tag and the size field.
  EXPECT_EQ(Le32(bytes, 4), static_cast<unsigned>(bytes.size() - 8));
  EXPECT_EQ(Le16(bytes, 20), 1u);  // PCM
  EXPECT_EQ(Le16(bytes, 22), 1u);  // mono
  const unsigned rate = Le32(bytes, 24);
  EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
  EXPECT_EQ(Le16(bytes, 34), 16u);
  ASSERT_EQ(bytes.mid(36, 4), QByteArray("data"));
  const unsigned data = Le32(bytes, 40);
  ASSERT_EQ(data, static_cast<unsigned>(bytes.size() - 44));
  // Mono 16-bit samples take 2 bytes each, so 44100 bytes at 22050 Hz last one second.
  const double seconds = data / 2.0 / rate;
  EXPECT_GE(seconds, s.min_seconds);
  EXPECT_LE(seconds, s.max_seconds);
}

TEST_P(SoundFileTest, IsLoudWithoutClipping) {
  const QByteArray bytes = ReadBytes(GetParam().name);
  ASSERT_GE(bytes.size(), 44);
  int peak = 0, at_limit = 0;
  // Steps over whole samples; the at + 1 bound leaves out an odd last byte.
  for (int at = 44; at + 1 < bytes.size(); at += 2) {
    const auto v = static_cast<std::int16_t>(Le16(bytes, at));
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    // A sample at either end of the 16-bit range is taken as clipped, and one is enough to fail.
    at_limit += v == 32767 || v == -32768;
  }
  EXPECT_EQ(at_limit, 0);
  EXPECT_GT(peak, 32768 / 2);
}

INSTANTIATE_TEST_SUITE_P(Assets, SoundFileTest, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<SoundFile>& sound) {
                           // Test names must be unique in the suite, and every sound not starting
                           // with F is called Crash, so another row in kSounds needs a name of its
                           // own here.
                           return std::string(sound.param.name[0] == 'F' ? "Fire" : "Crash");
                         });

}  // namespace
}  // namespace kavrel::test
