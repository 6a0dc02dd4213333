// SPDX-License-Identifier: MIT
// Where the game reads and writes: its own folder when it runs from one, the
// user's cache folder, linked to the installed files, when it is installed.
#include "platform/linux/forms/game_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/forms/forms.h"
#include "tests/platform/linux/forms/error_of.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using forms_test::ErrorOf;
using ::testing::HasSubstr;

// Sets an environment variable for one test, or unsets it with nullptr.
class Env final {
 public:
  Env(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~Env() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

const char* const kInstalledFiles[] = {"bg.jpg", "Kavrel.jpg", "Kavrel mask.jpg", "Fire.wav",
                                       "crash.wav"};

// An installation as the packaging lays it out, under a prefix whose name
// has a blank and bytes that are not UTF-8, with an empty home beside it.
class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = root_ / "pre fix \xff";
    bin_ = prefix_ + "/games";
    data_ =
        fs::weakly_canonical(fs::path(bin_) / forms::internal::DataFolderFromExecutable()).string();
    fs::create_directories(bin_);
    fs::create_directories(data_);
    for (const char* name : kInstalledFiles) Write(data_ + "/" + name, name);
    home_ = root_ / "home";
    fs::create_directory(home_);
  }

  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::string Cache() const { return home_ + "/.cache/kavrel"; }

  test_support::TempFolder root_;
  std::string prefix_, bin_, data_, home_;
  Env no_cache_home_{"XDG_CACHE_HOME", nullptr};
};

TEST_F(InstalledGame, WorksInTheCacheFolderWithALinkToEveryInstalledFile) {
  Env home("HOME", home_.c_str());
  const std::string folder = forms::internal::GameFolder(bin_);
  EXPECT_EQ(folder, Cache());
  for (const char* name : kInstalledFiles) {
    SCOPED_TRACE(name);
    const fs::path entry = fs::path(folder) / name;
    ASSERT_TRUE(fs::is_symlink(entry));
    EXPECT_EQ(fs::read_symlink(entry), fs::path(data_) / name);
  }
  // The cache is the user's own, as the base directory rules want it.
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((home_ + "/.cache").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(InstalledGame, ALaterStartKeepsConvertedPicturesAndMendsStaleEntries) {
  Env home("HOME", home_.c_str());
  const std::string cache = Cache();
  fs::create_directories(cache);
  Write(cache + "/Kavrel.bmp", "converted");
  // A link left by an installation elsewhere, and a copy an older launcher
  // made: both would show the player outdated pictures.
  fs::create_symlink("/nowhere/bg.jpg", cache + "/bg.jpg");
  Write(cache + "/Fire.wav", "an old copy");
  forms::internal::GameFolder(bin_);
  EXPECT_EQ(fs::read_symlink(cache + "/bg.jpg"), fs::path(data_) / "bg.jpg");
  EXPECT_EQ(fs::read_symlink(cache + "/Fire.wav"), fs::path(data_) / "Fire.wav");
  EXPECT_FALSE(fs::is_symlink(cache + "/Kavrel.bmp"));
  EXPECT_EQ(fs::file_size(cache + "/Kavrel.bmp"), 9u);
  // Nothing of the replacing stays behind.
  for (const auto& entry : fs::directory_iterator(cache)) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }
}

TEST_F(InstalledGame, TheCacheFolderComesFromTheEnvironment) {
  const std::string cache_home = root_ / "cache home";
  struct Case {
    const char* what;
    std::optional<std::string> xdg_cache_home;
    std::string expected;
  };
  const Case cases[] = {
      {"absolute XDG_CACHE_HOME", cache_home, cache_home + "/kavrel"},
      {"trailing slashes", cache_home + "//", cache_home + "/kavrel"},
      {"a relative value is ignored", std::string("relative/cache"), Cache()},
      {"an empty value is ignored", std::string(), Cache()},
      {"unset", std::nullopt, Cache()},
  };
  Env home("HOME", home_.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env cache("XDG_CACHE_HOME", c.xdg_cache_home ? c.xdg_cache_home->c_str() : nullptr);
    EXPECT_EQ(forms::internal::GameFolder(bin_), c.expected);
    EXPECT_TRUE(fs::is_symlink(c.expected + "/bg.jpg"));
  }
}

TEST_F(InstalledGame, ACacheFolderThatCannotBeMadeIsAnErrorNamingIt) {
  const std::string no_home = root_ / "no such home";
  const std::string blocked = root_ / "blocked";
  Write(blocked, "a file where a folder should be");
  struct Case {
    const char* what;
    std::string home;
    std::string named;
  };
  const Case cases[] = {
      {"a home that does not exist", no_home, no_home + "/.cache/kavrel"},
      {"a file in the way", blocked, blocked + "/.cache/kavrel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env home("HOME", c.home.c_str());
    std::string message;
    EXPECT_EQ(ErrorOf([&] { forms::internal::GameFolder(bin_); }, &message),
              forms::error::kPathFileAccess);
    EXPECT_THAT(message, HasSubstr(c.named));
  }
  EXPECT_FALSE(fs::exists(no_home)) << "a missing home was made";
}

TEST_F(InstalledGame, AnEntryThatCannotBeReplacedIsAnErrorNamingIt) {
  Env home("HOME", home_.c_str());
  fs::create_directories(Cache() + "/bg.jpg/inside");
  std::string message;
  EXPECT_EQ(ErrorOf([&] { forms::internal::GameFolder(bin_); }, &message),
            forms::error::kPathFileAccess);
  EXPECT_THAT(message, HasSubstr(Cache() + "/bg.jpg"));
}

TEST(GameFolderTest, AFolderOfItsOwnIsKeptAsItIs) {
  // The build's game/ folder, or a copy of it: no data folder beside it.
  test_support::TempFolder root;
  const std::string game = root / "game";
  fs::create_directory(game);
  Env home("HOME", (root / "home").c_str());
  EXPECT_EQ(forms::internal::GameFolder(game), game);
  EXPECT_EQ(forms::internal::InstalledDataFolder(game), "");
  EXPECT_FALSE(fs::exists(root / "home"));
  EXPECT_EQ(forms::internal::GameFolder(""), "");
}

TEST(GameFolderTest, AnInstallationIsFoundThroughALinkedFolder) {
  // The games folder reached through a link to it still finds the data.
  test_support::TempFolder root;
  const fs::path bin = root.path() / "prefix/games";
  fs::create_directories(bin);
  const fs::path data = fs::weakly_canonical(bin / forms::internal::DataFolderFromExecutable());
  fs::create_directories(data);
  fs::create_directory_symlink(bin, root.path() / "games-link");
  EXPECT_EQ(forms::internal::InstalledDataFolder((root.path() / "games-link").string()),
            data.string());
  EXPECT_EQ(forms::internal::InstalledDataFolder(bin.string()), data.string());
}

}  // namespace
