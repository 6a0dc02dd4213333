// SPDX-License-Identifier: MIT
// The runtime services on Windows' own file system, program start and
// Imaging Component: the error numbers the game's users know, on real files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/bmp_writer.h"
#include "platform/win32/forms/form_windows.h"
#include "tests/platform/linux/forms/error_of.h"
#include "tests/support/temp_folder.h"

namespace {

using forms_test::ErrorOf;
using test_support::TempFolder;
using ::testing::HasSubstr;

// Our strings are UTF-8; std::filesystem's narrow strings on Windows are not.
std::string Utf8(const std::filesystem::path& path) {
  return forms::native::Narrow(path.wstring());
}

// The way back from Utf8, for comparing the services' strings as paths.
std::filesystem::path FromUtf8(const std::string& text) { return forms::native::Widen(text); }

// A file that cannot be opened reads as an empty string; WaitForMarker takes that as not finished
// yet.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Pixels are stored row by row without padding, starting with 0xFEDCBA at the top left and
// 0x123456 beside it. The three bytes of each colour differ, so swapped channels or shifted rows
// cannot pass a comparison.
forms::Picture Checkerboard(int width, int height) {
  auto impl = std::make_shared<forms::Picture::Impl>();
  impl->width = width;
  impl->height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) impl->pixels.push_back((x + y) % 2 ? 0x123456u : 0xFEDCBAu);
  }
  return forms::Picture(impl);
}

// ---------------------------------------------------------------- AppPath

TEST(AppPathTest, IsTheProgramsFolderWithoutATrailingSeparator) {
  wchar_t own[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, own, MAX_PATH);
  const std::string folder = forms::AppPath();
  EXPECT_EQ(FromUtf8(folder), std::filesystem::path(own).parent_path());
  // Stops the test here, since back() on an empty string is undefined.
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '\\');
  EXPECT_NE(folder.back(), '/');
}

// ---------------------------------------------------------------- files

TEST(FileServiceTest, KillDeletesAFileNamedWithEitherSeparatorAndRefusesWhatItCannot) {
  TempFolder folder("kavrel wïn test");
  const std::string base = Utf8(folder.path());
  folder.Write("bg.bmp", "x");
  forms::Kill(base + "/bg.bmp");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "bg.bmp"));

  // The file went with the first call, so the same name now has to give an error that also names
  // it.
  std::string message;
  EXPECT_EQ(ErrorOf([&] { forms::Kill(base + "\\bg.bmp"); }, &message),
            forms::error::kFileNotFound);
  EXPECT_THAT(message, HasSubstr("bg.bmp"));
  std::filesystem::create_directory(folder.path() / "sub");
  // Windows answers an attempt to delete a folder as a file with "access denied"; the service has
  // to report that no such file was found instead.
  EXPECT_EQ(ErrorOf([&] { forms::Kill(base + "\\sub"); }), forms::error::kFileNotFound);

  // A read-only file stays, and says so.
  folder.Write("locked.bmp", "x");
  const std::wstring locked = (folder.path() / "locked.bmp").wstring();
  ::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(ErrorOf([&] { forms::Kill(base + "\\locked.bmp"); }), forms::error::kPathFileAccess);
  // The error alone would not show that the file survived. The attribute is cleared afterwards so
  // that the folder can be removed.
  EXPECT_TRUE(std::filesystem::exists(locked));
  ::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FileServiceTest, DirNamesOrdinaryFilesOnlyAsTheFolderSpellsThem) {
  TempFolder folder;
  const std::string base = Utf8(folder.path());
  folder.Write("MSINFO32.EXE", "x");
  folder.Write("hidden.exe", "x");
  ::SetFileAttributesW((folder.path() / "hidden.exe").wstring().c_str(), FILE_ATTRIBUTE_HIDDEN);
  folder.Write("system.exe", "x");
  ::SetFileAttributesW((folder.path() / "system.exe").wstring().c_str(), FILE_ATTRIBUTE_SYSTEM);
  std::filesystem::create_directory(folder.path() / "folder.exe");

  EXPECT_EQ(forms::Dir(base + "\\MSINFO32.EXE"), "MSINFO32.EXE");
  // The answer is the spelling on disk, not the one asked for, which a mere test for existence
  // could not give.
  EXPECT_EQ(forms::Dir(base + "/msinfo32.exe"), "MSINFO32.EXE");
  // The last two would match MSINFO32.EXE if the pattern reached Windows' file search unchecked,
  // so wildcards must be turned away before it. The first three exist, but are hidden, system or a
  // folder.
  const char* nothing[] = {"\\hidden.exe",  "\\system.exe", "\\folder.exe",
                           "\\missing.exe", "\\*.EXE",      "\\MSINFO3?.EXE"};
  for (const char* name : nothing) EXPECT_EQ(forms::Dir(base + name), "") << name;
  EXPECT_EQ(forms::Dir(""), "");
}

// ---------------------------------------------------------------- Shell

// The marker program leaves the file named by KAVREL_MARKER and the command
// line it was given in it.
class ShellTest : public ::testing::Test {
 protected:
  // A started program inherits this process's environment, which is how the marker program learns
  // where to write. The variable must therefore be set before any call of Shell.
  void SetUp() override {
    marker_ = folder_.path() / "started.txt";
    ::SetEnvironmentVariableW(L"KAVREL_MARKER", marker_.wstring().c_str());
  }
  // The environment belongs to the whole test process and would otherwise carry this path into
  // later tests.
  void TearDown() override { ::SetEnvironmentVariableW(L"KAVREL_MARKER", nullptr); }

  // Shell gives back a process id and not the outcome of the run, so the tests look for the file
  // every 20 ms and give up after 20 seconds. An empty file counts as not there yet.
  bool WaitForMarker() const {
    const ULONGLONG give_up = ::GetTickCount64() + 20000;
    while (!std::filesystem::exists(marker_) || ReadAll(marker_).empty()) {
      if (::GetTickCount64() > give_up) return false;
      ::Sleep(20);
    }
    return true;
  }

  // The marker program has to lie beside the test program, since AppPath is the folder of the
  // running program.
  std::filesystem::path MarkerProgram() const {
    return std::filesystem::path(forms::native::Widen(forms::AppPath())) / "kavrel_test_marker.exe";
  }

  // GoogleTest makes a new fixture for each test, so each one starts with a folder of its own and
  // no marker from the test before.
  TempFolder folder_{"kavrel shell test"};
  std::filesystem::path marker_;
};

TEST_F(ShellTest, StartsTheProgramNamedInAFolderWithBlanksWithoutAShell) {
  // Characters a shell would act on are only letters of a folder name here.
  const std::filesystem::path odd = folder_.path() / FromUtf8("with blanks & ünïcode (x)");
  std::filesystem::create_directory(odd);
  // The copy's new name and place appear in the command line it records, which shows that this
  // very file was started.
  std::filesystem::copy_file(MarkerProgram(), odd / "tool.exe");
  const std::int64_t pid = forms::Shell(Utf8(odd / "tool.exe"));
  EXPECT_GT(pid, 0);
  // Ends the test if nothing arrived, as the comparison below would only add a confusing second
  // failure.
  ASSERT_TRUE(WaitForMarker());
  // No arguments: the command line is the program's quoted name alone.
  EXPECT_EQ(FromUtf8(ReadAll(marker_)), L"\"" + (odd / "tool.exe").wstring() + L"\"");
}

TEST_F(ShellTest, ABareNameIsLookedUpWhereWindowsLooksForPrograms) {
  // Neither folder nor ending is given. Windows looks first in the folder of the calling program,
  // where the marker program lies, and adds ".exe" itself.
  forms::Shell("kavrel_test_marker");
  EXPECT_TRUE(WaitForMarker());
}

TEST_F(ShellTest, WhatNamesNoProgramIsFileNotFound) {
  const std::string base = Utf8(folder_.path());
  folder_.Write("notes.txt", "not a program");
  // The text file does exist, so Windows' own reason for refusing it differs from that for a
  // missing one, yet all five cases must end in the same error.
  const std::string cases[] = {
      base + "\\missing.exe",
      base + "\\notes.txt",
      "",
      "no_such_program_anywhere",
      // A quotation mark would end the program's name early on the command
      // line and hand the rest to it as arguments.
      Utf8(MarkerProgram()) + "\" --evil",
  };
  for (const std::string& path : cases) {
    EXPECT_EQ(ErrorOf([&] { forms::Shell(path); }), forms::error::kFileNotFound) << path;
  }
  // The last case starts with the real marker program's path, so a marker here would mean that it
  // had run.
  EXPECT_FALSE(std::filesystem::exists(marker_));
}

// ---------------------------------------------------------------- pictures

TEST(PictureTest, SavedBmpComesBackPixelForPixelAndReplacesTheOldFile) {
  TempFolder folder("kavrel pïcture");
  const std::string target = Utf8(folder.path()) + "/Kavrel mask.bmp";
  // The old file is in the way on purpose: saving has to replace it and not fail or append.
  folder.Write("Kavrel mask.bmp", "an old picture that must go");
  // Five pixels of three bytes make 15, and a BMP row is filled up to a multiple of four, here 16.
  // A reader or writer that forgot the extra byte would shift the second and third rows.
  const forms::Picture picture = Checkerboard(5, 3);  // rows need padding
  forms::SavePicture(picture, target);
  const forms::Picture back = forms::LoadPicture(target);
  ASSERT_EQ(back.Width(), 5);
  ASSERT_EQ(back.Height(), 3);
  EXPECT_EQ(back.impl()->pixels, picture.impl()->pixels);
  const std::string bytes = ReadAll(folder.path() / "Kavrel mask.bmp");
  // The bits per pixel take up bytes 28 and 29 of the file, so it must have at least 30 before
  // they are read.
  ASSERT_GE(bytes.size(), 30u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<int>(bytes[28]), 24);  // bits per pixel
  // Nothing left beside it.
  int files = 0;
  // Counts every entry, so a temporary file forgotten by SavePicture would make it two.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(PictureTest, SavingWhereNothingCanBeWrittenIsAnAccessErrorAndKeepsTheOldFile) {
  TempFolder folder;
  const std::string base = Utf8(folder.path());
  folder.Write("bg.bmp", "old");
  const std::wstring old = (folder.path() / "bg.bmp").wstring();
  ::SetFileAttributesW(old.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(ErrorOf([&] { forms::SavePicture(Checkerboard(2, 2), base + "\\bg.bmp"); }),
            forms::error::kPathFileAccess);
  ::SetFileAttributesW(old.c_str(), FILE_ATTRIBUTE_NORMAL);
  // A save that emptied the target before noticing the refusal would fail here, even with the
  // right error number.
  EXPECT_EQ(ReadAll(old), "old");
  // A missing folder is an access error when saving, unlike the "file not found" a missing file
  // gives when loading.
  EXPECT_EQ(ErrorOf([&] { forms::SavePicture(Checkerboard(2, 2), base + "\\no folder\\x.bmp"); }),
            forms::error::kPathFileAccess);
  // A picture without pixels has an error of its own, although the folder could be written to.
  EXPECT_EQ(ErrorOf([&] { forms::SavePicture(forms::Picture(), base + "\\empty.bmp"); }),
            forms::error::kInvalidPicture);
}

TEST(PictureTest, TheGamesJpegAndGifPicturesDecode) {
  // Copied beside the test program by the build.
  const std::string folder = forms::AppPath() + "\\pictures";
  // The sizes come from decoding the files themselves, and the two calls use one kind of separator
  // each.
  const forms::Picture background = forms::LoadPicture(folder + "\\bg.jpg");
  EXPECT_EQ(background.Width(), 600);
  EXPECT_EQ(background.Height(), 612);
  const forms::Picture portrait = forms::LoadPicture(folder + "/portrait.gif");
  EXPECT_EQ(portrait.Width(), 90);
  EXPECT_EQ(portrait.Height(), 105);
  // Case does not matter to Windows.
  EXPECT_FALSE(forms::LoadPicture(folder + "\\KAVREL.JPG").IsEmpty());
}

// The game's own pictures with their headers changed to claim 30000 x 30000
// pixels: refused before the decoder sets aside gigabytes for them.
TEST(PictureTest, AJpegOrGifDeclaringAHugeSizeIsRefusedUnread) {
  const std::filesystem::path pictures =
      std::filesystem::path(forms::native::Widen(forms::AppPath())) / "pictures";
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string jpeg = read(pictures / "bg.jpg");
  // The size of a JPEG stands in its frame header, marked FF C0 in a baseline file and FF C2 in a
  // progressive one. The first such pair of bytes is taken.
  const std::size_t frame =
      jpeg.find("\xFF\xC0") != std::string::npos ? jpeg.find("\xFF\xC0") : jpeg.find("\xFF\xC2");
  ASSERT_NE(frame, std::string::npos);
  std::string gif = read(pictures / "portrait.gif");
  // The four bytes changed below are 6 to 9, so the file needs at least ten.
  ASSERT_GE(gif.size(), 10u);
  // After the two bytes of the marker come two of length and one of precision, which puts the
  // height at 5 and the width at 7. JPEG stores the high byte first: 30000 is 0x7530, written as
  // 75 30.
  for (const std::size_t at : {frame + 5, frame + 7}) {
    jpeg[at] = static_cast<char>(30000 >> 8);
    jpeg[at + 1] = static_cast<char>(30000 & 0xFF);
  }
  // A GIF has its width at 6 and its height at 8, right after the six letters of its signature,
  // with the low byte first: 30 75.
  for (const std::size_t at : {6, 8}) {
    gif[at] = static_cast<char>(30000 & 0xFF);
    gif[at + 1] = static_cast<char>(30000 >> 8);
  }
  TempFolder folder;
  folder.Write("bomb.jpg", jpeg);
  folder.Write("bomb.gif", gif);
  for (const char* name : {"bomb.jpg", "bomb.gif"}) {
    SCOPED_TRACE(name);
    std::string message;
    EXPECT_EQ(ErrorOf([&] { forms::LoadPicture(Utf8(folder.path()) + "\\" + name); }, &message),
              forms::error::kInvalidPicture);
    EXPECT_THAT(message, HasSubstr(name));
  }
}

TEST(PictureTest, MissingUnreadableAndForgedFilesGiveTheirErrors) {
  TempFolder folder;
  const std::string base = Utf8(folder.path());
  folder.Write("text.jpg", "this is no picture at all");
  // A BMP header claiming 100000 x 100000 pixels with no pixels behind it.
  std::vector<std::uint8_t> forged =
      common::EncodeBmp24(common::Rgb32Rows{Checkerboard(1, 1).impl()->pixels.data(), 1, 1, 1});
  // Width and height are four bytes each at 18 and 22, low byte first: 100000 is 0x186A0, written
  // as A0 86 01 00. The rest stays a valid header for one pixel, so only the size can be the
  // reason for refusal.
  for (int i = 0; i < 4; ++i) {
    forged[18 + i] = static_cast<std::uint8_t>(100000 >> (8 * i));
    forged[22 + i] = static_cast<std::uint8_t>(100000 >> (8 * i));
  }
  folder.Write("huge.bmp", std::string(forged.begin(), forged.end()));
  // A whole, honest picture, but wider than any the game has.
  const forms::Picture wide = Checkerboard(4097, 1);
  // Saving has to accept this width, as the limit applies to loading; otherwise the check further
  // down would have no file to refuse.
  forms::SavePicture(wide, base + "\\wide.bmp");
  std::string message;
  EXPECT_EQ(ErrorOf([&] { forms::LoadPicture(base + "\\missing.jpg"); }, &message),
            forms::error::kFileNotFound);
  EXPECT_THAT(message, HasSubstr("missing.jpg"));
  EXPECT_EQ(ErrorOf([&] { forms::LoadPicture(base + "\\text.jpg"); }),
            forms::error::kInvalidPicture);
  EXPECT_EQ(ErrorOf([&] { forms::LoadPicture(base + "\\huge.bmp"); }),
            forms::error::kInvalidPicture);
  EXPECT_EQ(ErrorOf([&] { forms::LoadPicture(base + "\\wide.bmp"); }),
            forms::error::kInvalidPicture);
  // A missing resource has its own number and is not reported as a missing file.
  EXPECT_EQ(ErrorOf([] { forms::LoadResPicture("no-such-picture.bmp"); }),
            forms::error::kResourceNotFound);
}

TEST(PictureTest, PicturesStoredWithTheWindowsComeFromTheProgramsResources) {
  const forms::Picture splash = forms::LoadResPicture("splash.bmp");
  EXPECT_EQ(splash.Width(), 400);
  EXPECT_EQ(splash.Height(), 284);
  // The name is stored in another case, and resources must be found regardless of it, like files.
  const forms::Picture icon = forms::LoadResPicture("ICON.BMP");
  EXPECT_EQ(icon.Width(), 32);
  // A GIF from the resources has to be decoded like one from disk, and gives the same height as
  // portrait.gif in the test of the game's pictures.
  EXPECT_EQ(forms::LoadResPicture("portrait.gif").Height(), 105);
}

}  // namespace
