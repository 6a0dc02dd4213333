// SPDX-License-Identifier: MIT
// The conversion of the three JPEG pictures into BMP files, on real files in
// a temporary folder, decoded and written by the forms runtime.
#include <gtest/gtest.h>
#include <unistd.h>
#include <QApplication>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "graphics/graphics.h"
#include "platform/forms/forms.h"
#include "platform/winapi/winapi.h"
#include "tests/graphics/conversion_boxes.h"
#include "tests/graphics/test_sheets.h"

namespace kavrel::test {
namespace {

namespace fs = std::filesystem;

// Runs the picture conversion on real JPEG files in a temporary folder and judges it by the BMP
// files it leaves behind. Each test writes its sources first, calls PreparePictures on the
// fixture's two picture boxes, and then reads sizes from the raw file headers, so the converter's
// own decoding is not used to check itself. One test also loads the results as bitmaps and samples
// their colours. The others cover a repeated conversion, failures partway through, and the removal
// of the converted background.
struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Size& s) {
  return out << s.width << " x " << s.height;
}

// Width and height from the BMP's own header.
Size BmpSize(const fs::path& file) {
  // A file that is missing, shorter than 26 bytes or without the BM mark gives 0 x 0, which
  // matches no source's size, so the comparison in the test fails instead of the read.
  std::ifstream in(file, std::ios::binary);
  unsigned char header[26] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  if (!in || header[0] != 'B' || header[1] != 'M') return {};
  const auto at = [&](int i) {
    // Header numbers are little-endian: a width of 600 is stored as 58 02 00 00 and comes back as
    // 0x58 | 0x02 << 8. The top byte is widened to unsigned first, so that a negative number's
    // high bit is not shifted into the sign of an int.
    return static_cast<std::int32_t>(header[i] | header[i + 1] << 8 | header[i + 2] << 16 |
                                     static_cast<std::uint32_t>(header[i + 3]) << 24);
  };
  const std::int32_t height = at(22);
  // A negative height marks a BMP stored top row first; only its magnitude is the picture's size.
  return {at(18), height < 0 ? -height : height};
}

struct Source {
  const char* jpeg;
  const char* bmp;
  Size size;
  QColor colour;
};

// Sizes differ from one another so that a picture saved under the wrong
// name shows.
const Source kSources[] = {
    {"bg.jpg", "bg.bmp", {600, 612}, QColor(200, 40, 40)},
    {"Kavrel.jpg", "Kavrel.bmp", {246, 200}, QColor(40, 200, 40)},
    {"Kavrel mask.jpg", "Kavrel mask.bmp", {241, 203}, QColor(40, 40, 200)},
};

// The assertion returns from this helper alone, so after a failed save the calling test is marked
// as failed but still runs on.
void WriteJpeg(const fs::path& file, Size size, QColor colour) {
  QImage image(size.width, size.height, QImage::Format_RGB32);
  image.fill(colour);
  ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "JPEG", 95)) << file;
}

class PicturePreparation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QCoreApplication::instance() == nullptr) {
      // QApplication keeps references to argc and argv, so they are static like the application
      // itself. Only one application may exist in a process, hence the check for an instance
      // before it.
      static int argc = 1;
      static char name[] = "picture_preparation_test";
      static char* argv[] = {name, nullptr};
      static QApplication app(argc, argv);
    }
  }

  void WriteSources(const fs::path& where) {
    for (const Source& s : kSources) WriteJpeg(where / s.jpeg, s.size, s.colour);
  }

  // Must stay declared above the two references, which bind to its members as the fixture is
  // constructed.
  ConversionBoxes boxes;
  forms::PictureBox& picture1 = boxes.picture1;
  forms::PictureBox& picture2 = boxes.picture2;
};

TEST_F(PicturePreparation, WritesEachPictureAtItsOwnSizeForTheBitmapLoader) {
  // The second name has spaces and letters outside ASCII, so a path mangled on its way to the
  // decoder, the writer or the loader fails here.
  for (const char* name : {"kavrel plain", "Spiel Ordner mit Ärger ĸ 日本"}) {
    SCOPED_TRACE(name);
    TempFolder folder(name);
    WriteSources(folder.path());
    PreparePictures(picture1, picture2, folder.str());

    for (const Source& s : kSources) {
      SCOPED_TRACE(s.bmp);
      EXPECT_EQ(BmpSize(folder.path() / s.bmp), s.size);
      // Read back the way a game's surfaces are loaded.
      const std::string path = folder.str() + "\\" + s.bmp;
      const win::HBITMAP bitmap =
          win::LoadImageA(0, path.c_str(), win::IMAGE_BITMAP, 0, 0, win::LR_LOADFROMFILE);
      ASSERT_NE(bitmap, 0u);
      const win::HDC dc = win::CreateCompatibleDC(0);
      win::SelectObject(dc, bitmap);
      // The middle pixel is far from any edge. A COLORREF holds red in its low byte and blue in
      // its third, and the margin of 8 allows for JPEG's lossy colours.
      const win::COLORREF middle = win::GetPixel(dc, s.size.width / 2, s.size.height / 2);
      EXPECT_NEAR(static_cast<int>(middle & 0xFF), s.colour.red(), 8);
      EXPECT_NEAR(static_cast<int>(middle >> 8 & 0xFF), s.colour.green(), 8);
      EXPECT_NEAR(static_cast<int>(middle >> 16 & 0xFF), s.colour.blue(), 8);
      // The context goes first, because a bitmap should not be deleted while it is still selected
      // into one.
      win::DeleteDC(dc);
      win::DeleteObject(bitmap);
    }
    const forms::Picture window_picture = LoadConvertedBackground(folder.str());
    EXPECT_EQ((Size{window_picture.Width(), window_picture.Height()}), (Size{600, 612}));
  }
}

TEST_F(PicturePreparation, ReplacesTheFilesOfAnEarlierConversion) {
  TempFolder folder;
  WriteSources(folder.path());
  PreparePictures(picture1, picture2, folder.str());
  // The new size differs from the first picture's 600 x 612, so a bg.bmp left over from the first
  // run cannot pass.
  WriteJpeg(folder.path() / "bg.jpg", {640, 650}, Qt::white);
  PreparePictures(picture1, picture2, folder.str());
  EXPECT_EQ(BmpSize(folder.path() / "bg.bmp"), (Size{640, 650}));
}

TEST_F(PicturePreparation, AMissingSpriteSheetFailsAfterTheBackground) {
  TempFolder folder;
  WriteSources(folder.path());
  fs::remove(folder.path() / "Kavrel.jpg");
  EXPECT_THROW(PreparePictures(picture1, picture2, folder.str()), forms::RuntimeError);
  // Fixes the order of work: the background is already written when the sprite sheet fails, and
  // the mask is not attempted although its JPEG is there.
  EXPECT_EQ(BmpSize(folder.path() / "bg.bmp"), (Size{600, 612}));
  EXPECT_FALSE(fs::exists(folder.path() / "Kavrel.bmp"));
  EXPECT_FALSE(fs::exists(folder.path() / "Kavrel mask.bmp"));
}

TEST_F(PicturePreparation, AFolderInTheWayOfABitmapIsAnError) {
  TempFolder folder;
  WriteSources(folder.path());
  // A directory already holding the output's name makes the first write fail, and the sprite sheet
  // after it must not be converted.
  fs::create_directory(folder.path() / "bg.bmp");
  EXPECT_THROW(PreparePictures(picture1, picture2, folder.str()), forms::RuntimeError);
  EXPECT_FALSE(fs::exists(folder.path() / "Kavrel.bmp"));
}

TEST_F(PicturePreparation, AReadOnlyFolderIsAnError) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from writing";
  TempFolder folder;
  WriteSources(folder.path());
  // Read and execute rights keep the sources readable while no new file can be created, so the
  // error comes from writing, not from decoding.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_THROW(PreparePictures(picture1, picture2, folder.str()), forms::RuntimeError);
  EXPECT_FALSE(fs::exists(folder.path() / "bg.bmp"));
}

TEST_F(PicturePreparation, TheUnloadDeletesOnlyTheBackgroundAndOnlyOnce) {
  TempFolder folder;
  WriteSources(folder.path());
  PreparePictures(picture1, picture2, folder.str());
  DeleteConvertedBackground(folder.str());
  EXPECT_FALSE(fs::exists(folder.path() / "bg.bmp"));
  EXPECT_TRUE(fs::exists(folder.path() / "Kavrel.bmp"));
  EXPECT_TRUE(fs::exists(folder.path() / "Kavrel mask.bmp"));
  // With the file gone, both a second delete and a load must report an error rather than pass
  // silently.
  EXPECT_THROW(DeleteConvertedBackground(folder.str()), forms::RuntimeError);
  EXPECT_THROW(LoadConvertedBackground(folder.str()), forms::RuntimeError);
}

}  // namespace
}  // namespace kavrel::test
