// SPDX-License-Identifier: MIT
// Names written for Windows found on a case-sensitive file system.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/linux/winapi/file_names.h"
#include "tests/support/temp_folder.h"

namespace win {
namespace {

using test_support::TempFolder;

class FileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "Game Folder" / "Ünïcødé Ordner");
    Touch("Game Folder/Kavrel.bmp");
    Touch("Game Folder/Kavrel mask.bmp");
    Touch("Game Folder/Ünïcødé Ordner/Fire.wav");
    Touch("Game Folder/Ünïcødé Ordner/Графика.bmp");
  }
  void Touch(const std::string& name) { std::ofstream(dir.path() / name) << "x"; }
  std::string Root() const { return dir.path().string(); }

  TempFolder dir;
};

TEST_F(FileNames, FindsTheFileWhateverTheCaseAndSeparators) {
  const struct {
    std::string asked;
    std::string found;
  } cases[] = {
      {"/Game Folder/Kavrel.bmp", "/Game Folder/Kavrel.bmp"},
      {"\\Game Folder\\Kavrel.bmp", "/Game Folder/Kavrel.bmp"},
      {"/Game Folder\\kavrel.bmp", "/Game Folder/Kavrel.bmp"},
      {"/GAME FOLDER/KAVREL MASK.BMP", "/Game Folder/Kavrel mask.bmp"},
      {"/game folder//ünïcødé ordner/fire.WAV", "/Game Folder/Ünïcødé Ordner/Fire.wav"},
      {"/Game Folder/ÜNÏCØDÉ ORDNER/графика.bmp", "/Game Folder/Ünïcødé Ordner/Графика.bmp"},
      {"/game folder", "/Game Folder"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveFileName(Root() + c.asked), Root() + c.found) << c.asked;
  }
}

TEST_F(FileNames, GivesTheNameBackWithSlashesWhenNothingMatches) {
  for (const std::string asked : {"\\Game Folder\\Kavrel.jpg", "/Other\\Kavrel.bmp",
                                  "/Game Folder/Kavrel.bmp/inside", "/Game Folder/Kavrel.bm"}) {
    std::string expected = Root() + asked;
    std::replace(expected.begin(), expected.end(), '\\', '/');
    EXPECT_EQ(ResolveFileName(Root() + asked), expected) << asked;
  }
  EXPECT_EQ(ResolveFileName(""), "");
}

// Two files that differ only in case: whichever spelling is asked for, the
// same one is found, so the picture written as "Kavrel.bmp" is the one read
// back as "kavrel.bmp", and never a stale one beside it.
TEST_F(FileNames, OfNamesDifferingOnlyInCaseEverySpellingFindsTheFirstInByteOrder) {
  Touch("Game Folder/KAVREL.BMP");
  Touch("Game Folder/kavrel.Bmp");
  Touch("Game Folder/kavrel.bmp");
  for (const char* asked : {"Kavrel.bmp", "kavrel.bmp", "kavrel.Bmp", "KAVREL.BMP", "KaVrEl.bMp"}) {
    EXPECT_EQ(ResolveFileName(Root() + "/Game Folder\\" + asked),
              Root() + "/Game Folder/KAVREL.BMP")
        << asked;
  }
}

// A folder may hold "\" in its name on Linux: the game's folder is taken as
// it is, and only the names joined to it with "\" are converted.
TEST_F(FileNames, AFolderWithABackslashInItsNameIsTakenAsItIs) {
  const std::string folder = Root() + "/back\\slash\\game";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(folder + "/Sub");
  std::ofstream(folder + "/Kavrel.bmp") << "x";
  std::ofstream(folder + "/Sub/Fire.wav") << "x";
  const struct {
    std::string asked;
    std::string found;
  } cases[] = {
      {folder + "\\kavrel.bmp", folder + "/Kavrel.bmp"},
      {folder + "/Kavrel.bmp", folder + "/Kavrel.bmp"},
      {folder + "\\sub\\FIRE.wav", folder + "/Sub/Fire.wav"},
      {folder + "\\bg.bmp", folder + "/bg.bmp"},  // not there yet: the name to write
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveFileName(c.asked), c.found) << c.asked;
}

// Folders are bytes on Linux: a name that is no valid UTF-8 matches itself.
TEST_F(FileNames, NamesThatAreNotUtf8MatchThemselvesOnly) {
  const std::string folder = Root() + "/bad \xFF\xFE name";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/Kavrel.bmp") << "x";
  EXPECT_EQ(ResolveFileName(folder + "\\kavrel.BMP"), folder + "/Kavrel.bmp");
  EXPECT_EQ(ResolveFileName(Root() + "/BAD \xFF\xFE NAME/Kavrel.bmp"), folder + "/Kavrel.bmp");
  EXPECT_EQ(ResolveFileName(Root() + "/bad \xFE\xFF name/Kavrel.bmp"),
            Root() + "/bad \xFE\xFF name/Kavrel.bmp");
  EXPECT_FALSE(SameIgnoringCase("\xC3", "\xC3\xA4"));
  EXPECT_TRUE(SameIgnoringCase("\xC3\x84", "\xC3\xA4"));  // Ä and ä
  EXPECT_FALSE(SameIgnoringCase("\xC0\x81", "A"));        // an overlong form is no letter
}

TEST_F(FileNames, ResolvesRelativeNames) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  EXPECT_EQ(ResolveFileName("game folder\\KAVREL.bmp"), "Game Folder/Kavrel.bmp");
  EXPECT_EQ(ResolveFileName("./game folder/../Game Folder/kavrel.bmp"),
            "./Game Folder/../Game Folder/Kavrel.bmp");
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace win
