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

  std::string CacheRoot() const { return home_ + "/.cache/kavrel"; }
  std::string Cache() const { return CacheRoot() + "/" + Installation(); }
  std::string Installation() const { return forms::internal::InstallationName(data_); }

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
  ASSERT_EQ(::stat(CacheRoot().c_str(), &info), 0);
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
      {"absolute XDG_CACHE_HOME", cache_home, cache_home + "/kavrel/" + Installation()},
      {"trailing slashes", cache_home + "//", cache_home + "/kavrel/" + Installation()},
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
      {"a relative home", "relative/home", "HOME (relative/home) is not an absolute path"},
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

// The cache lies where other users may have been first. Their folders are
// made by root and handed to nobody; as anyone else these cases cannot be
// set up.
constexpr uid_t kOtherUser = 65534;

TEST_F(InstalledGame, AFolderOfAnotherUserOrALinkIsRefusedAndLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "making another user's folders needs root";
  const std::string shared = root_ / "shared";
  const std::string victim = root_ / "victim";
  fs::create_directory(victim);
  Write(victim + "/bg.jpg", "the user's own picture");
  struct Case {
    const char* what;
    mode_t shared_mode;
    bool link;  // else another user's folder open to all
    std::string named;
  };
  const Case cases[] = {
      {"another user's folder open to all", 0755, false, "belongs to another user"},
      {"another user's link to the user's folder", 01777, true, "is a link"},
      {"a shared folder that is not sticky", 0777, true, "which every user can change"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(shared);
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), c.shared_mode), 0);
    const std::string planted = shared + "/kavrel";
    if (c.link) {
      fs::create_directory_symlink(victim, planted);
      ASSERT_EQ(::lchown(planted.c_str(), kOtherUser, kOtherUser), 0);
    } else {
      fs::create_directory(planted);
      ASSERT_EQ(::chmod(planted.c_str(), 0777), 0);
      ASSERT_EQ(::chown(planted.c_str(), kOtherUser, kOtherUser), 0);
    }
    Env cache("XDG_CACHE_HOME", shared.c_str());
    std::string message;
    EXPECT_EQ(ErrorOf([&] { forms::internal::GameFolder(bin_); }, &message),
              forms::error::kPathFileAccess);
    EXPECT_THAT(message, HasSubstr(c.named));
    EXPECT_THAT(message, HasSubstr(shared));
    // Nothing was made in either place.
    EXPECT_FALSE(fs::is_symlink(victim + "/bg.jpg"));
    EXPECT_EQ(std::distance(fs::directory_iterator(victim), fs::directory_iterator()), 1);
    if (!c.link) {
      EXPECT_TRUE(fs::is_empty(planted));
    }
  }
}

TEST_F(InstalledGame, TheUsersOwnLinkAsTheCacheFolderIsRefused) {
  // Even the user's own: the game cannot tell who could change it later.
  const std::string elsewhere = root_ / "elsewhere";
  fs::create_directories(home_ + "/.cache");
  fs::create_directory(elsewhere);
  fs::create_directory_symlink(elsewhere, CacheRoot());
  Env home("HOME", home_.c_str());
  std::string message;
  EXPECT_EQ(ErrorOf([&] { forms::internal::GameFolder(bin_); }, &message),
            forms::error::kPathFileAccess);
  EXPECT_THAT(message, HasSubstr(CacheRoot() + " is a link"));
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(InstalledGame, TheUsersOwnLooseFoldersAreMadePrivate) {
  fs::create_directories(Cache());
  ASSERT_EQ(::chmod(CacheRoot().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(Cache().c_str(), 0775), 0);
  Env home("HOME", home_.c_str());
  forms::internal::GameFolder(bin_);
  for (const std::string& folder : {CacheRoot(), Cache()}) {
    SCOPED_TRACE(folder);
    struct stat info {};
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
}

TEST_F(InstalledGame, EachInstallationHasAWorkingFolderOfItsOwn) {
  // A second installation beside the first, with pictures of its own.
  const std::string other_bin = root_ / "other/games";
  fs::create_directories(other_bin);
  const std::string other_data =
      fs::weakly_canonical(fs::path(other_bin) / forms::internal::DataFolderFromExecutable())
          .string();
  fs::create_directories(other_data);
  Write(other_data + "/bg.jpg", "the other picture");
  Env home("HOME", home_.c_str());
  const std::string first = forms::internal::GameFolder(bin_);
  const std::string second = forms::internal::GameFolder(other_bin);
  EXPECT_NE(first, second);
  EXPECT_EQ(fs::read_symlink(first + "/bg.jpg"), fs::path(data_) / "bg.jpg");
  EXPECT_EQ(fs::read_symlink(second + "/bg.jpg"), fs::path(other_data) / "bg.jpg");
  EXPECT_EQ(forms::internal::GameFolder(bin_), first) << "the same at every start";
  // The name tells the installations apart even where they read alike.
  EXPECT_NE(forms::internal::InstallationName("/a b/kavrel"),
            forms::internal::InstallationName("/a-b/kavrel"));
  EXPECT_THAT(forms::internal::InstallationName(data_), HasSubstr("share-games-kavrel-"));
  EXPECT_LE(forms::internal::InstallationName(std::string(4000, 'x')).size(), 255u);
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
