// SPDX-License-Identifier: MIT
// Names written for Windows found on a case-sensitive file system.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/winapi/file_names.h"
#include "tests/support/temp_folder.h"

namespace win {
namespace {

using test_support::TempFolder;

class FileNames : public ::testing::Test {
 protected:
  // The folders come first, because an ofstream does not create missing ones. create_directories
  // makes the outer folder along with the inner one.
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

// Expected names carry the spelling on disk, not the one asked for. The cases also cover a doubled
// slash, letters outside ASCII in folder and file names, and a folder as the last part.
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

// The misses include a file used as a folder and a name that is merely the beginning of a real
// one. Letters stay as asked, even in a folder that does exist.
TEST_F(FileNames, GivesTheNameBackWithSlashesWhenNothingMatches) {
  for (const std::string asked : {"\\Game Folder\\Kavrel.jpg", "/Other\\Kavrel.bmp",
                                  "/Game Folder/Kavrel.bmp/inside", "/Game Folder/Kavrel.bm"}) {
    std::string expected = Root() + asked;
    std::replace(expected.begin(), expected.end(), '\\', '/');
    EXPECT_EQ(ResolveFileName(Root() + asked), expected) << asked;
  }
  EXPECT_EQ(ResolveFileName(""), "");
}

// With the file from SetUp, three names now differ in case alone. An exact match wins; for
// kavrel.bmp there is none, and KAVREL.BMP sorts first because capitals have lower byte values: K
// is 0x4B and k is 0x6B, and in the second place A comes before a.
TEST_F(FileNames, PrefersTheExactNameAndOtherwiseTheFirstInByteOrder) {
  Touch("Game Folder/KAVREL.BMP");
  Touch("Game Folder/kavrel.Bmp");
  EXPECT_EQ(ResolveFileName(Root() + "/Game Folder/kavrel.Bmp"), Root() + "/Game Folder/kavrel.Bmp");
  EXPECT_EQ(ResolveFileName(Root() + "/Game Folder/kavrel.bmp"), Root() + "/Game Folder/KAVREL.BMP");
}

TEST_F(FileNames, ResolvesRelativeNames) {
  // The current folder belongs to the whole process, so it is put back at the end for the tests
  // that follow. The checks before that are EXPECTs, which carry on after a failure and still
  // reach that line.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  EXPECT_EQ(ResolveFileName("game folder\\KAVREL.bmp"), "Game Folder/Kavrel.bmp");
  // The dot parts stay in the result instead of being folded away, while the folder names around
  // them are still corrected.
  EXPECT_EQ(ResolveFileName("./game folder/../Game Folder/kavrel.bmp"),
            "./Game Folder/../Game Folder/Kavrel.bmp");
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace win
