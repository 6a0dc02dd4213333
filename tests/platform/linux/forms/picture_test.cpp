// SPDX-License-Identifier: MIT
// Pictures read by the real decoders and BMP files read back by the API's
// own bitmap loader.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "platform/winapi/winapi.h"
#include "tests/platform/linux/forms/error_of.h"
#include "tests/support/temp_folder.h"

namespace {

using forms_test::ErrorOf;
using test_support::TempFolder;
using ::testing::HasSubstr;

// Four quadrants of distinct colours, so a flipped or shifted copy shows.
QImage Quadrants(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool right = x >= width / 2;
      const bool bottom = y >= height / 2;
      image.setPixel(x, y,
                     right ? (bottom ? qRgb(0, 0, 255) : qRgb(0, 255, 0))
                           : (bottom ? qRgb(255, 255, 0) : qRgb(255, 0, 0)));
    }
  }
  return image;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// The names in a folder that a save may have left behind.
std::vector<std::string> Temporaries(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".kavrel-save-")) found.push_back(name);
  }
  return found;
}

class PictureTest : public ::testing::Test {
 protected:
  forms::Picture SmallPicture(int width = 2, int height = 2) {
    const std::string source = folder_ / "src.bmp";
    EXPECT_TRUE(Quadrants(width, height).save(QString::fromStdString(source), "BMP"));
    return forms::LoadPicture(source);
  }

  TempFolder folder_;
};

TEST_F(PictureTest, LoadsJpegBmpAndGifAtTheirOwnSize) {
  const QImage source = Quadrants(31, 17);
  ASSERT_TRUE(source.save(QString::fromStdString(folder_ / "a.jpg"), "JPEG", 100));
  ASSERT_TRUE(source.save(QString::fromStdString(folder_ / "a.bmp"), "BMP"));
  // Qt writes no GIF; a one-pixel GIF87a, red, written by hand.
  const unsigned char gif[] = {'G',  'I', 'F',  '8',  '7', 'a', 1, 0, 1, 0,
                               0x80, 0,   0,    255,  0,   0,   0, 0, 0,  // two palette entries
                               ',',  0,   0,    0,    0,   1,   0, 1, 0, 0,
                               2,    2,   0x44, 0x01, 0,   ';'};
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
  const forms::Picture picture = forms::LoadPicture(folder_.path().string() + "\\kavrel.JPG");
  EXPECT_EQ(picture.Width(), 4);
}

TEST_F(PictureTest, LoadErrorsNameTheFile) {
  folder_.Write("garbage.jpg", "this is no picture at all");
  folder_.Write("empty.bmp", "");
  folder_.Write("truncated.bmp", std::string("BM\x40\0\0\0", 6));
  struct Case {
    std::string name;
    int error;
  };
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
  const std::string target = folder_.path().string() + "\\Kavrel mask.bmp";
  forms::SavePicture(picture, target);

  const std::string bytes = ReadAll(folder_ / "Kavrel mask.bmp");
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(Le(bytes, 2, 4), bytes.size());
  EXPECT_EQ(Le(bytes, 14, 4), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(Le(bytes, 18, 4), 7u);
  EXPECT_EQ(Le(bytes, 22, 4), 6u);  // positive height: bottom-up
  EXPECT_EQ(Le(bytes, 28, 2), 24u);
  EXPECT_EQ(Le(bytes, 30, 4), 0u);  // no compression
  EXPECT_EQ(bytes.size(), 54u + 6u * 24u);

  const win::HBITMAP bitmap =
      win::LoadImageA(0, target.c_str(), win::IMAGE_BITMAP, 0, 0, win::LR_LOADFROMFILE);
  ASSERT_NE(bitmap, 0u);
  const win::HDC dc = win::CreateCompatibleDC(0);
  win::SelectObject(dc, bitmap);
  const std::tuple<int, int, win::COLORREF> probes[] = {
      {0, 0, 0x0000FF}, {6, 0, 0x00FF00}, {0, 5, 0x00FFFF}, {6, 5, 0xFF0000}, {3, 3, 0xFF0000}};
  for (const auto& [x, y, colorref] : probes) {
    EXPECT_EQ(win::GetPixel(dc, x, y), colorref) << x << "," << y;
  }
  win::DeleteDC(dc);
  win::DeleteObject(bitmap);
}

TEST_F(PictureTest, SaveReplacesALargerFileWhole) {
  folder_.Write("bg.bmp", std::string(10000, 'x'));
  ASSERT_TRUE(Quadrants(2, 2).save(QString::fromStdString(folder_ / "src.bmp"), "BMP"));
  forms::SavePicture(forms::LoadPicture(folder_ / "src.bmp"), folder_ / "BG.BMP");
  EXPECT_EQ(std::filesystem::file_size(folder_.path() / "bg.bmp"), 54u + 2u * 8u);
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "BG.BMP"));
  EXPECT_TRUE(Temporaries(folder_.path()).empty());
}

TEST_F(PictureTest, SaveReplacesALinkAndLeavesWhatItPointsTo) {
  TempFolder elsewhere;
  elsewhere.Write("precious.bmp", "keep me");
  std::filesystem::create_symlink(elsewhere.path() / "precious.bmp", folder_.path() / "bg.bmp");
  forms::SavePicture(SmallPicture(), folder_ / "bg.bmp");
  EXPECT_FALSE(std::filesystem::is_symlink(folder_.path() / "bg.bmp"));
  EXPECT_EQ(std::filesystem::file_size(folder_.path() / "bg.bmp"), 54u + 2u * 8u);
  EXPECT_EQ(ReadAll(elsewhere / "precious.bmp"), "keep me");
  EXPECT_TRUE(Temporaries(folder_.path()).empty());
}

// A new picture is readable by all and writable by its owner, as the umask
// allows; a link in its place lends it nothing of what it points to.
TEST_F(PictureTest, ANewPictureHasAFixedModeWhateverStoodInItsPlace) {
  TempFolder elsewhere;
  elsewhere.Write("victim.bmp", "private");
  ASSERT_EQ(::chmod((elsewhere / "victim.bmp").c_str(), 0666), 0);
  std::filesystem::create_symlink(elsewhere.path() / "victim.bmp", folder_.path() / "linked.bmp");
  folder_.Write("kept.bmp", "an older picture");
  ASSERT_EQ(::chmod((folder_ / "kept.bmp").c_str(), 0600), 0);
  struct Case {
    const char* name;
    mode_t umask;
    mode_t expected;
  };
  const Case cases[] = {
      {"new.bmp", 022, 0644},    {"group.bmp", 002, 0644}, {"private.bmp", 077, 0600},
      {"linked.bmp", 022, 0644}, {"kept.bmp", 022, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const mode_t saved = ::umask(c.umask);
    forms::SavePicture(SmallPicture(), folder_ / c.name);
    ::umask(saved);
    struct stat info {};
    ASSERT_EQ(::lstat((folder_ / c.name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, c.expected);
  }
  EXPECT_EQ(ReadAll(elsewhere / "victim.bmp"), "private");
}

// Under `ulimit -f` a write fails with EFBIG once SIGXFSZ is ignored, as the
// game ignores it; the save is then an error like any other failed write.
TEST_F(PictureTest, AFileSizeLimitFailsTheSaveKeepsTheOldFileAndLeavesNoTemporary) {
  const forms::Picture picture = SmallPicture(60, 60);  // 10,854 bytes as a BMP
  folder_.Write("bg.bmp", "the old picture");
  struct LimitGuard {
    rlimit saved{};
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    LimitGuard() {
      ::getrlimit(RLIMIT_FSIZE, &saved);
      rlimit small = saved;
      small.rlim_cur = 4096;
      ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~LimitGuard() {
      ::setrlimit(RLIMIT_FSIZE, &saved);
      std::signal(SIGXFSZ, handler);
    }
  };
  {
    const LimitGuard limit;
    EXPECT_EQ(ErrorOf([&] { forms::SavePicture(picture, folder_ / "bg.bmp"); }),
              forms::error::kPathFileAccess);
  }
  EXPECT_EQ(ReadAll(folder_ / "bg.bmp"), "the old picture");
  EXPECT_TRUE(Temporaries(folder_.path()).empty());
}

// What a game ended by a crash or a power cut left behind goes before the
// first save into the folder; what is not surely ours and stale stays. A
// minute without a write makes a temporary stale: one of half a minute may
// still belong to a save of another copy of the game.
TEST_F(PictureTest, StaleTemporariesOfOursGoBeforeTheFirstSaveIntoAFolder) {
  TempFolder elsewhere;
  elsewhere.Write("target", "not ours");
  const auto age = [&](const std::string& name, std::time_t seconds) {
    const std::time_t then = ::time(nullptr) - seconds;
    const timespec times[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder_ / name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  };
  for (const char* name : {".kavrel-save-aB3xY9", ".kavrel-save-Past90", ".kavrel-save-Half30",
                           ".kavrel-save-Fresh1", ".kavrel-save-toolong7", ".kavrel-save-a.b-c1"}) {
    folder_.Write(name, std::string(1000, 'x'));
  }
  std::filesystem::create_symlink(elsewhere.path() / "target",
                                  folder_.path() / ".kavrel-save-Link01");
  std::filesystem::create_directory(folder_.path() / ".kavrel-save-Dir001");
  for (const char* name : {".kavrel-save-aB3xY9", ".kavrel-save-toolong7", ".kavrel-save-a.b-c1",
                           ".kavrel-save-Link01", ".kavrel-save-Dir001"}) {
    age(name, 3600);
  }
  age(".kavrel-save-Past90", 90);
  age(".kavrel-save-Half30", 30);

  forms::SavePicture(SmallPicture(), folder_ / "bg.bmp");
  std::vector<std::string> left = Temporaries(folder_.path());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".kavrel-save-Dir001", ".kavrel-save-Fresh1",
                                            ".kavrel-save-Half30", ".kavrel-save-Link01",
                                            ".kavrel-save-a.b-c1", ".kavrel-save-toolong7"}));
  EXPECT_EQ(ReadAll(elsewhere / "target"), "not ours");
}

// A named pipe would hold the program in open() until a writer came; a
// folder is no picture either.
TEST_F(PictureTest, SomethingThatIsNoOrdinaryFileIsAnInvalidPictureAtOnce) {
  ASSERT_EQ(::mkfifo((folder_ / "bg.jpg").c_str(), 0644), 0);
  std::filesystem::create_directory(folder_.path() / "Kavrel.jpg");
  for (const char* name : {"bg.jpg", "Kavrel.jpg"}) {
    std::string message;
    EXPECT_EQ(ErrorOf([&] { forms::LoadPicture(folder_ / name); }, &message),
              forms::error::kInvalidPicture)
        << name;
    EXPECT_THAT(message, HasSubstr(name));
  }
}

// Folder names are bytes on Linux; the game runs from one that is no UTF-8.
TEST_F(PictureTest, LoadsAndSavesInAFolderWhoseNameIsNotUtf8) {
  const std::filesystem::path folder = folder_.path() / "bytes \xFF\xFE\\ here";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Quadrants(6, 4).save(&buffer, "JPEG"));
    std::ofstream(folder / "Kavrel.jpg", std::ios::binary).write(bytes.constData(), bytes.size());
  }
  const forms::Picture picture = forms::LoadPicture(folder.string() + "\\kavrel.jpg");
  EXPECT_EQ(picture.Width(), 6);
  forms::SavePicture(picture, folder.string() + "/Kavrel.bmp");
  EXPECT_EQ(std::filesystem::file_size(folder / "Kavrel.bmp"), 54u + 4u * 20u);
}

// The header of a JPEG saved by Qt, with the frame's size made `side`.
std::string JpegDeclaring(int side) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(Quadrants(8, 8).save(&buffer, "JPEG"));
  std::string jpeg = bytes.toStdString();
  const std::size_t frame = jpeg.find("\xFF\xC0");
  EXPECT_NE(frame, std::string::npos);
  for (const std::size_t at : {frame + 5, frame + 7}) {  // height, then width
    jpeg[at] = static_cast<char>(side >> 8);
    jpeg[at + 1] = static_cast<char>(side & 0xFF);
  }
  return jpeg;
}

// A few hundred bytes may declare a picture of hundreds of megabytes; the
// game uses none larger than 600 pixels, and refuses any beyond 4,096.
TEST_F(PictureTest, PicturesBeyondFourThousandPixelsASideAreInvalid) {
  folder_.Write("huge.jpg", JpegDeclaring(5500));
  ASSERT_LT(ReadAll(folder_ / "huge.jpg").size(), 1000u);
  struct Case {
    std::string name;
    int width, height;
    int error;
  };
  const Case cases[] = {{"widest.bmp", 4096, 1, 0},
                        {"too wide.bmp", 4097, 1, forms::error::kInvalidPicture},
                        {"too high.bmp", 1, 4097, forms::error::kInvalidPicture}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Quadrants(c.width, c.height).save(QString::fromStdString(folder_ / c.name), "BMP"));
  }
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { forms::LoadPicture(folder_ / c.name); }), c.error) << c.name;
  }
  EXPECT_EQ(ErrorOf([&] { forms::LoadPicture(folder_ / "huge.jpg"); }),
            forms::error::kInvalidPicture);
}

TEST_F(PictureTest, SaveWhereNoFileCanBeWrittenIsAnAccessErrorAndLeavesNothing) {
  ASSERT_TRUE(Quadrants(2, 2).save(QString::fromStdString(folder_ / "src.bmp"), "BMP"));
  const forms::Picture picture = forms::LoadPicture(folder_ / "src.bmp");
  std::filesystem::create_directory(folder_.path() / "bg.bmp");  // a folder holds the name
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
  EXPECT_EQ(entries, 2);
}

TEST_F(PictureTest, SaveIntoAReadOnlyFolderIsAnAccessError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_TRUE(Quadrants(2, 2).save(QString::fromStdString(folder_ / "src.bmp"), "BMP"));
  const forms::Picture picture = forms::LoadPicture(folder_ / "src.bmp");
  std::filesystem::permissions(
      folder_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(ErrorOf([&] { forms::SavePicture(picture, folder_ / "bg.bmp"); }),
            forms::error::kPathFileAccess);
}

TEST(ResourcePictureTest, StoredPicturesLoadAndMissingOnesAreAnError) {
  const forms::Picture picture = forms::LoadResPicture("test-4x3.bmp");
  EXPECT_EQ(picture.Width(), 4);
  EXPECT_EQ(picture.Height(), 3);
  std::string message;
  EXPECT_EQ(ErrorOf([] { forms::LoadResPicture("nothing.bmp"); }, &message),
            forms::error::kResourceNotFound);
  EXPECT_THAT(message, HasSubstr("nothing.bmp"));
}

// Read in the format its name says first, but not only in that one.
TEST(ResourcePictureTest, AStoredPictureInAnotherFormatThanItsNameSaysIsRead) {
  const forms::Picture picture = forms::LoadResPicture("png-named.bmp");
  EXPECT_EQ(picture.Width(), 16);
  EXPECT_EQ(picture.Height(), 16);
}

TEST(PictureValueTest, CopiesShareThePixelsAndTheEmptyPictureHasNoSize) {
  const forms::Picture empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.Width(), 0);
  const forms::Picture stored = forms::LoadResPicture("test-4x3.bmp");
  const forms::Picture copy = stored;
  EXPECT_EQ(copy.impl(), stored.impl());
}

}  // namespace
