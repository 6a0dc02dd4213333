// SPDX-License-Identifier: MIT
// The runtime services that need no window.
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "tests/platform/linux/forms/error_of.h"
#include "tests/support/temp_folder.h"

namespace {

using forms_test::ErrorOf;
using test_support::TempFolder;
using ::testing::HasSubstr;

struct CIntCase {
  double value;
  std::int16_t expected;
};

TEST(CIntTest, RoundsToNearestAndHalvesToEven) {
  // A tie goes to the even neighbour, so 35.5 and 36.5 both give 36, while 2.5000001 is past the
  // tie and gives 3. The range counts after rounding: -32768.5 ties to -32768 and still fits.
  const CIntCase cases[] = {
      {0.0, 0},         {0.4, 0},         {0.5, 0},           {1.5, 2},
      {2.5, 2},         {35.5, 36},       {36.5, 36},         {-0.5, 0},
      {-1.5, -2},       {-2.5, -2},       {-35.6, -36},       {2.5000001, 3},
      {32767.0, 32767}, {32767.4, 32767}, {-32768.0, -32768}, {-32768.5, -32768},
  };
  for (const CIntCase& c : cases) {
    EXPECT_EQ(forms::CInt(c.value), c.expected) << "CInt(" << c.value << ")";
  }
}

TEST(CIntTest, OutsideSixteenBitsIsAnOverflow) {
  // The two ends are not symmetric: 32767.5 ties up to the even 32768 and overflows, but -32768.5
  // fits, so the nearest failing value below is -32768.6, which rounds to -32769. NaN compares
  // false with both limits, so a check for "too small or too large" alone would let it through.
  const double cases[] = {32767.5,
                          32768.0,
                          -32769.0,
                          -32768.6,
                          -32769.5,
                          1e10,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
  for (const double value : cases) {
    EXPECT_EQ(ErrorOf([value] { forms::CInt(value); }), forms::error::kOverflow)
        << "CInt(" << value << ")";
  }
}

TEST(FormatTest, HexadecimalTextBecomesDecimalAndOtherTextStays) {
  // Hex values that fit 16 bits are read as signed 16-bit numbers: &hFFFF is 65535 - 65536 = -1.
  // Wider ones are read as signed 32-bit, so &h10000 stays 65536 and &hFFFFFFFF is -1 again. The
  // prefix counts only at the start and with hex digits after it.
  const std::pair<const char*, const char*> cases[] = {
      {"&h010203", "66051"},
      {"&H1F", "31"},
      {"&h0", "0"},
      {"&hFFFF", "-1"},
      {"&h7FFF", "32767"},
      {"&h8000", "-32768"},
      {"&h10000", "65536"},
      {"&hFFFFFFFF", "-1"},
      {"&h00ff", "255"},
      {"hello", "hello"},
      {"", ""},
      {"&h", "&h"},
      {"&hXY", "&hXY"},
      {"12&h3", "12&h3"},
      {"C:\\tools", "C:\\tools"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(forms::Format(text), expected) << "Format(\"" << text << "\")";
  }
  // One more than 32 bits can hold: an error, not text handed back unchanged.
  EXPECT_EQ(ErrorOf([] { forms::Format("&h100000000"); }), forms::error::kOverflow);
}

TEST(ToApiTextTest, KeepsUtf8Whole) {
  // The umlaut and the plane take two and three bytes in UTF-8, so a conversion to a one-byte code
  // page would change the text.
  EXPECT_EQ(forms::ToApiText("C:\\Spiele\\Käfer ✈"), "C:\\Spiele\\Käfer ✈");
}

TEST(RndTest, StaysInHalfOpenUnitRangeAndIsRoughlyUniform) {
  constexpr int kDraws = 100000;
  constexpr int kBins = 10;
  int bins[kBins] = {};
  for (int i = 0; i < kDraws; ++i) {
    const float r = forms::Rnd();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    // The two asserts above guard this index: a draw of 1.0 would count into bins[10], past the
    // end.
    ++bins[static_cast<int>(r * kBins)];
  }
  // A fair generator puts 10000 +- about 95 into each bin; 600 is six
  // standard deviations and more.
  for (int bin = 0; bin < kBins; ++bin) {
    EXPECT_NEAR(bins[bin], kDraws / kBins, 600) << "bin " << bin;
  }
}

TEST(RndTest, ConsecutiveDrawsDiffer) {
  // Drawn back to back, well within one tick of a coarse clock.
  int equal = 0;
  for (int i = 0; i < 1000; ++i) {
    if (forms::Rnd() == forms::Rnd()) ++equal;
  }
  // Chance may make one pair equal; draws taken straight from a coarse clock would match in nearly
  // every pair.
  EXPECT_LE(equal, 1);
}

class FileServiceTest : public ::testing::Test {
 protected:
  // Googletest builds the fixture anew for each test, so files one test writes are not in the way
  // of the next.
  TempFolder folder_;
};

TEST_F(FileServiceTest, ResolvePathMatchesEitherSeparatorAndAnyCase) {
  std::filesystem::create_directory(folder_.path() / "Game Data");
  folder_.Write("Game Data/Kavrel mask.bmp", "x");
  // The spelling on disk, which every variant below must lead to.
  const std::string found = folder_ / "Game Data/Kavrel mask.bmp";
  const std::string root = folder_.path().string();
  const std::string cases[] = {
      root + "/Game Data/Kavrel mask.bmp",
      root + "\\Game Data\\Kavrel mask.bmp",
      root + "/game data/kavrel mask.bmp",
      root + "\\GAME DATA/KAVREL MASK.BMP",
  };
  for (const std::string& path : cases) EXPECT_EQ(forms::ResolvePath(path), found) << path;
  // Without a match the name keeps its own case, and only the separators are turned.
  EXPECT_EQ(forms::ResolvePath(root + "\\missing.bmp"), root + "/missing.bmp");
}

TEST_F(FileServiceTest, DirNamesOrdinaryFilesOnly) {
  folder_.Write("MSINFO32.EXE", "x");
  folder_.Write(".hidden", "x");
  std::filesystem::create_directory(folder_.path() / "folder");
  std::filesystem::create_symlink(folder_ / "MSINFO32.EXE", folder_.path() / "link.exe");
  const std::string root = folder_.path().string();
  // The answer is the name as stored, not as asked for, and a link answers with its own name, not
  // its target's.
  const std::pair<std::string, std::string> cases[] = {
      {root + "\\MSINFO32.EXE", "MSINFO32.EXE"},
      {root + "/msinfo32.exe", "MSINFO32.EXE"},
      {root + "/link.exe", "link.exe"},
      {root + "/.hidden", ""},
      {root + "/folder", ""},
      {root + "/missing.exe", ""},
      {"", ""},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(forms::Dir(path), expected) << path;
}

TEST_F(FileServiceTest, KillDeletesWhateverCaseAndSeparator) {
  folder_.Write("bg.bmp", "x");
  forms::Kill(folder_.path().string() + "\\BG.bmp");
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "bg.bmp"));
}

TEST_F(FileServiceTest, KillOfWhatIsNoFileIsAnError) {
  std::filesystem::create_directory(folder_.path() / "folder");
  std::string message;
  EXPECT_EQ(ErrorOf([&] { forms::Kill(folder_ / "bg.bmp"); }, &message),
            forms::error::kFileNotFound);
  EXPECT_THAT(message, HasSubstr("bg.bmp"));
  EXPECT_EQ(ErrorOf([&] { forms::Kill(folder_ / "folder"); }), forms::error::kFileNotFound);
  // A plain remove call also deletes an empty folder, so the error alone would not show that it
  // was spared.
  EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "folder"));
}

TEST_F(FileServiceTest, KillInAFolderThatForbidsItIsAnAccessError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root deletes in read-only folders";
  folder_.Write("bg.bmp", "x");
  // Deleting needs write permission on the folder, not on the file. Read and search permission
  // stay, so the file is still found and the failure is one of access.
  std::filesystem::permissions(
      folder_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(ErrorOf([&] { forms::Kill(folder_ / "bg.bmp"); }), forms::error::kPathFileAccess);
}

TEST_F(FileServiceTest, ShellStartsAProgramWithoutAShell) {
  // A name with a blank and a ";" would split or chain in a shell command line.
  const std::string marker = folder_ / "started";
  const std::string script = folder_ / "my tool;true";
  folder_.Write("my tool;true", "#!/bin/sh\ntouch '" + marker + "'\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  EXPECT_GT(forms::Shell(script), 0);
  // The script runs in a process of its own and may finish after Shell returns, so wait for its
  // marker, at most 500 times 10 ms, about five seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i) ::usleep(10000);
  EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST_F(FileServiceTest, ShellOfWhatCannotStartIsFileNotFound) {
  folder_.Write("not-executable", "plain text");
  // A missing file, one without the execute bit, a folder and an unknown bare name must all fail
  // in the call itself, with the same error.
  const std::string cases[] = {folder_ / "missing.exe", folder_ / "not-executable",
                               folder_.path().string(), "", "no-such-program-anywhere"};
  for (const std::string& path : cases) {
    std::string message;
    EXPECT_EQ(ErrorOf([&] { forms::Shell(path); }, &message), forms::error::kFileNotFound)
        << "'" << path << "'";
    if (!path.empty()) {
      EXPECT_THAT(message, HasSubstr(path));
    }
  }
}

}  // namespace
