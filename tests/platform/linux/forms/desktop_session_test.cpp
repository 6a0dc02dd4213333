// SPDX-License-Identifier: MIT
// The runtime folder the program gives itself when the session names none.
#include "platform/linux/forms/desktop_session.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Points TMPDIR at a fresh folder for each test and works out the path that FallbackRuntimeFolder
// should then return. The tests place nothing, a folder, a link or another user's folder at that
// path first, then check the returned string and the mode bits. Where the session has its own
// folder under /run/user, SetUp skips the test; TearDown still runs and puts TMPDIR back.
class FallbackRuntimeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied, since a later setenv may invalidate the pointer from getenv.
    if (const char* old = std::getenv("TMPDIR")) old_tmpdir_ = old;
    ::setenv("TMPDIR", temp_.str().c_str(), 1);
    struct stat info {};
    const std::string session = "/run/user/" + std::to_string(::geteuid());
    if (::lstat(session.c_str(), &info) == 0)
      GTEST_SKIP() << "the session's own " << session << " is used";
    const passwd* user = ::getpwuid(::geteuid());
    // A user without a passwd entry goes by number: uid 1000 gives "runtime-1000".
    expected_ =
        temp_ / ("runtime-" + std::string(user ? user->pw_name : std::to_string(::geteuid())));
  }
  void TearDown() override {
    if (old_tmpdir_.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", old_tmpdir_.c_str(), 1);
    }
  }

  // lstat looks at a link itself, not its target; a missing path gives 0, which cannot pass for
  // 0700.
  static unsigned ModeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
  }

  // Built before SetUp and destroyed after TearDown, so the folder exists for as long as TMPDIR
  // names it.
  test_support::TempFolder temp_;
  std::string old_tmpdir_, expected_;
};

TEST_F(FallbackRuntimeFolderTest, IsAPrivateFolderUnderTheTemporaryFolder) {
  EXPECT_EQ(forms::internal::FallbackRuntimeFolder(), expected_);
  EXPECT_EQ(ModeOf(expected_), 0700u);
  // The second start finds it ready.
  EXPECT_EQ(forms::internal::FallbackRuntimeFolder(), expected_);
}

TEST_F(FallbackRuntimeFolderTest, AFolderOfMineOpenToOthersIsClosed) {
  fs::create_directory(expected_);
  ::chmod(expected_.c_str(), 0755);
  EXPECT_EQ(forms::internal::FallbackRuntimeFolder(), expected_);
  EXPECT_EQ(ModeOf(expected_), 0700u);
}

TEST_F(FallbackRuntimeFolderTest, WhatOthersCouldHavePlacedThereIsRefused) {
  // A link could lead anywhere; a folder of another user's is theirs.
  const std::string elsewhere = temp_ / "elsewhere";
  fs::create_directory(elsewhere);
  ::chmod(elsewhere.c_str(), 0700);
  // The target is the user's own and already 0700, so only the link itself can be the reason for
  // refusal.
  fs::create_directory_symlink(elsewhere, expected_);
  EXPECT_EQ(forms::internal::FallbackRuntimeFolder(), "");
  // Giving a folder away takes root, so the foreign owner is tried only then.
  if (::geteuid() == 0) {
    fs::remove(expected_);
    fs::create_directory(expected_);
    ::chmod(expected_.c_str(), 0700);
    ASSERT_EQ(::chown(expected_.c_str(), 65534, 65534), 0);
    EXPECT_EQ(forms::internal::FallbackRuntimeFolder(), "");
    EXPECT_EQ(ModeOf(expected_), 0700u);
  }
}

TEST(TemporaryFolderTest, IsTMPDIRWhereThatIsAUsableFolderElseTmp) {
  test_support::TempFolder temp;
  const std::string file = temp / "a file";
  std::ofstream(file) << "not a folder";
  struct Case {
    const char* what;
    std::optional<std::string> tmpdir;
    std::string expected;
  };
  const Case cases[] = {
      {"a folder", temp.str(), temp.str()}, {"trailing slashes", temp.str() + "//", temp.str()},
      {"missing", temp / "gone", "/tmp"},   {"a file", file, "/tmp"},
      {"relative", "tmp", "/tmp"},          {"empty", "", "/tmp"},
      {"unset", std::nullopt, "/tmp"},
  };
  const char* old = std::getenv("TMPDIR");
  // The loop overwrites the variable, so its text is kept here; old itself is later only tested
  // for null, to tell unset from empty.
  const std::string saved = old ? old : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.tmpdir) {
      ::setenv("TMPDIR", c.tmpdir->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    EXPECT_EQ(forms::internal::TemporaryFolder(), c.expected);
  }
  if (old) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

}  // namespace
