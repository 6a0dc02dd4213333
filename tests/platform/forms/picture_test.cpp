// SPDX-License-Identifier: MIT
// Pictures read by the real decoders and BMP files read back by the API's
// own bitmap loader.
#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "platform/winapi/winapi.h"
#include "tests/platform/forms/error_of.h"
#include "tests/support/temp_folder.h"

namespace {

using forms_test::ErrorOf;
using test_support::TempFolder;
using ::testing::HasSubstr;

// Four quadrants of distinct colours, so a flipped or shifted copy shows.
QImage Quadrants(int width, int height) {
  // RGB32 has no transparency, so the colours set here are the colours saved.
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer halves: at 7 by 6 the right part starts at column 3 and the lower part at row 3,
      // so the left part is one column narrower than the right.
      const bool right = x >= width / 2;
      const bool bottom = y >= height / 2;
      image.setPixel(x, y, right ? (bottom ? qRgb(0, 0, 255) : qRgb(0, 255, 0))
                                 : (bottom ? qRgb(255, 255, 0) : qRgb(255, 0, 0)));
    }
  }
  return image;
}

std::string ReadAll(const std::string& path) {
  // Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string,
  // which the caller has to check for.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number by starting at its last byte: 36 00 gives 0x0036, that is 54. The
// bytes from at to at + size must exist.
std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    // The cast matters where char is signed: a byte such as 0xFF would otherwise be extended to a
    // negative number and overwrite the higher bits.
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

class PictureTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no test sees the files of another.
  TempFolder folder_;
};

TEST_F(PictureTest, LoadsJpegBmpAndGifAtTheirOwnSize) {
  // Unequal odd sides make a swapped width and height show, and rows of 93 bytes need padding in
  // the BMP.
  const QImage source = Quadrants(31, 17);
  ASSERT_TRUE(source.save(QString::fromStdString(folder_ / "a.jpg"), "JPEG", 100));
  ASSERT_TRUE(source.save(QString::fromStdString(folder_ / "a.bmp"), "BMP"));
  // Qt writes no GIF; a one-pixel GIF87a, red, written by hand.
  const unsigned char gif[] = {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0x80, 0, 0,
                               255, 0, 0, 0, 0, 0,   // two palette entries
                               ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, ';'};
  // The length is passed explicitly because the data contains zero bytes, at which a plain C
  // string would end.
  folder_.Write("a.gif", std::string(reinterpret_cast<const char*>(gif), sizeof(gif)));

  for (const char* name : {"a.jpg", "a.bmp"}) {
    const forms::Picture picture = forms::LoadPicture(folder_ / name);
    EXPECT_EQ(picture.Width(), 31) << name;
    EXPECT_EQ(picture.Height(), 17) << name;
  }
  const forms::Picture gif_picture = forms::LoadPicture(folder_ / "a.gif");
  EXPECT_EQ(gif_picture.Width(), 1);
  EXPECT_EQ(gif_picture.Height(), 1);
}

TEST_F(PictureTest, LoadFindsTheNameWhateverItsCaseAndSeparators) {
  ASSERT_TRUE(Quadrants(4, 4).save(QString::fromStdString(folder_ / "Kavrel.jpg"), "JPEG"));
  // Differs from the saved name in both ways at once: a backslash before the file name, and the
  // case of its letters.
  const forms::Picture picture = forms::LoadPicture(folder_.path().string() + "\\kavrel.JPG");
  EXPECT_EQ(picture.Width(), 4);
}

TEST_F(PictureTest, LoadErrorsNameTheFile) {
  folder_.Write("garbage.jpg", "this is no picture at all");
  folder_.Write("empty.bmp", "");
  // The size field claims 0x40, 64 bytes, while the file ends after six. The explicit length keeps
  // the trailing zeros in the string.
  folder_.Write("truncated.bmp", std::string("BM\x40\0\0\0", 6));
  struct Case {
    std::string name;
    int error;
  };
  // A file that is not there and a file that is there but cannot be decoded are different errors,
  // and the message has to name the file in both cases.
  const Case cases[] = {
      {"missing.jpg", forms::error::kFileNotFound},
      {"garbage.jpg", forms::error::kInvalidPicture},
      {"empty.bmp", forms::error::kInvalidPicture},
      {"truncated.bmp", forms::error::kInvalidPicture},
  };
  for (const Case& c : cases) {
    std::string message;
    EXPECT_EQ(ErrorOf([&] { forms::LoadPicture(folder_ / c.name); }, &message), c.error) << c.name;
    EXPECT_THAT(message, HasSubstr(c.name));
  }
}

TEST_F(PictureTest, SavedBmpIs24BitBottomUpAndTheBitmapLoaderReadsItBack) {
  // 7 pixels wide: rows need padding to four bytes.
  ASSERT_TRUE(Quadrants(7, 6).save(QString::fromStdString(folder_ / "src.bmp"), "BMP"));
  const forms::Picture picture = forms::LoadPicture(folder_ / "src.bmp");
  // The backslash is a separator and not part of the name: the read below finds the file under its
  // plain name inside the folder.
  const std::string target = folder_.path().string() + "\\Kavrel mask.bmp";
  forms::SavePicture(picture, target);

  const std::string bytes = ReadAll(folder_ / "Kavrel mask.bmp");
  // Stops here if the headers are incomplete, since Le does not check its bounds.
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(Le(bytes, 2, 4), bytes.size());
  EXPECT_EQ(Le(bytes, 14, 4), 40u);   // BITMAPINFOHEADER
  EXPECT_EQ(Le(bytes, 18, 4), 7u);
  EXPECT_EQ(Le(bytes, 22, 4), 6u);    // positive height: bottom-up
  EXPECT_EQ(Le(bytes, 28, 2), 24u);
  EXPECT_EQ(Le(bytes, 30, 4), 0u);    // no compression
  // A row is 7 * 3 = 21 bytes, padded to 24; six of them after 54 bytes of headers make 198.
  EXPECT_EQ(bytes.size(), 54u + 6u * 24u);

  // Takes the same backslash path that SavePicture was given, so both sides must resolve it alike.
  // Zero for width and height keeps the bitmap's own size.
  const win::HBITMAP bitmap = win::LoadImageA(0, target.c_str(), win::IMAGE_BITMAP, 0, 0,
                                              win::LR_LOADFROMFILE);
  ASSERT_NE(bitmap, 0u);
  const win::HDC dc = win::CreateCompatibleDC(0);
  win::SelectObject(dc, bitmap);
  // A COLORREF has red in its lowest byte, so red reads 0x0000FF and blue 0xFF0000. The four
  // corners reveal a flip; (3, 3) is the first pixel of the lower right quadrant and reveals a
  // picture shifted right or down by one.
  const std::tuple<int, int, win::COLORREF> probes[] = {
      {0, 0, 0x0000FF}, {6, 0, 0x00FF00}, {0, 5, 0x00FFFF}, {6, 5, 0xFF0000}, {3, 3, 0xFF0000}};
  for (const auto& [x, y, colorref] : probes) {
    EXPECT_EQ(win::GetPixel(dc, x, y), colorref) << x << "," << y;
  }
  // The device context goes first, because a bitmap cannot be deleted while it is still selected
  // into one.
  win::DeleteDC(dc);
  win::DeleteObject(bitmap);
}

TEST_F(PictureTest, SaveReplacesALargerFileWhole) {
  // Far larger than the new picture, so any remainder of the old content would show in the file
  // size.
  folder_.Write("bg.bmp", std::string(10000, 'x'));
  ASSERT_TRUE(Quadrants(2, 2).save(QString::fromStdString(folder_ / "src.bmp"), "BMP"));
  // Asks for the name in capitals, which must find and replace the existing bg.bmp.
  forms::SavePicture(forms::LoadPicture(folder_ / "src.bmp"), folder_ / "BG.BMP");
  // Two rows of 2 * 3 = 6 bytes, each padded to 8, after the 54 bytes of headers: 70 in all.
  EXPECT_EQ(std::filesystem::file_size(folder_.path() / "bg.bmp"), 54u + 2u * 8u);
  // On a file system that tells case apart, a save that ignored the existing name would leave a
  // second file here.
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "BG.BMP"));
}

TEST_F(PictureTest, SaveWhereNoFileCanBeWrittenIsAnAccessErrorAndLeavesNothing) {
  ASSERT_TRUE(Quadrants(2, 2).save(QString::fromStdString(folder_ / "src.bmp"), "BMP"));
  const forms::Picture picture = forms::LoadPicture(folder_ / "src.bmp");
  std::filesystem::create_directory(folder_.path() / "bg.bmp");  // a folder holds the name
  // The first path is taken by a folder, the second lies in a folder that does not exist; both
  // must give the same error.
  const std::string cases[] = {folder_ / "bg.bmp", folder_ / "no such folder/bg.bmp"};
  for (const std::string& path : cases) {
    std::string message;
    EXPECT_EQ(ErrorOf([&] { forms::SavePicture(picture, path); }, &message),
              forms::error::kPathFileAccess)
        << path;
    EXPECT_THAT(message, HasSubstr("bg.bmp"));
  }
  // Only what the test made is left: no half-written temporary file.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    ++entries;
  }
  // The two entries are src.bmp and the folder bg.bmp, so the missing parent folder was not
  // created either.
  EXPECT_EQ(entries, 2);
}

TEST_F(PictureTest, SaveIntoAReadOnlyFolderIsAnAccessError) {
  // Root is not held back by permission bits, so the save would succeed and the test would fail
  // for no good reason.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_TRUE(Quadrants(2, 2).save(QString::fromStdString(folder_ / "src.bmp"), "BMP"));
  const forms::Picture picture = forms::LoadPicture(folder_ / "src.bmp");
  // These permissions replace the old ones. Without the write bit no entry can be created in the
  // folder; the execute bit stays so that paths through it still resolve.
  std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_exec);
  EXPECT_EQ(ErrorOf([&] { forms::SavePicture(picture, folder_ / "bg.bmp"); }),
            forms::error::kPathFileAccess);
}

TEST(ResourcePictureTest, StoredPicturesLoadAndMissingOnesAreAnError) {
  const forms::Picture picture = forms::LoadResPicture("test-4x3.bmp");
  EXPECT_EQ(picture.Width(), 4);
  EXPECT_EQ(picture.Height(), 3);
  std::string message;
  // A missing resource has an error number of its own, apart from the one for a missing file.
  EXPECT_EQ(ErrorOf([] { forms::LoadResPicture("nothing.bmp"); }, &message),
            forms::error::kResourceNotFound);
  EXPECT_THAT(message, HasSubstr("nothing.bmp"));
}

TEST(PictureValueTest, CopiesShareThePixelsAndTheEmptyPictureHasNoSize) {
  const forms::Picture empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.Width(), 0);
  const forms::Picture stored = forms::LoadResPicture("test-4x3.bmp");
  const forms::Picture copy = stored;
  // Equal impl() values show that copying a Picture shares the stored pixels and does not
  // duplicate them.
  EXPECT_EQ(copy.impl(), stored.impl());
}

}  // namespace
