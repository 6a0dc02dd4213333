// SPDX-License-Identifier: MIT
// The program's folder, told from the executable's own path as bytes: a
// probe program is copied into folders a user may have and run from there.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/forms/forms.h"
#include "platform/linux/forms/app_path.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::TempFolder;
using ::testing::HasSubstr;

TEST(AppPathTest, IsTheExecutablesFolderWithoutTrailingSeparator) {
  const std::string folder = forms::AppPath();
  EXPECT_EQ(folder, std::filesystem::canonical("/proc/self/exe").parent_path().string());
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
}

TEST(AppPathTest, TheFolderIsEverythingBeforeTheLastSeparator) {
  const struct {
    std::string executable;
    std::optional<std::string> folder;
  } cases[] = {
      {"/opt/game/kavrel", "/opt/game"},
      {"/opt/game//kavrel", "/opt/game"},
      {"/kavrel", ""},
      {"/a \xFF\xFE\\b/kavrel", "/a \xFF\xFE\\b"},
      {"/opt/game/kavrel (deleted)", "/opt/game"},
      {"kavrel", std::nullopt},
      {"game/kavrel", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(forms::internal::FolderOfExecutable(c.executable), c.folder) << c.executable;
  }
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Drain(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(got));
  ::close(fd);
  return text;
}

// Runs the program file open at `program` (so its path may be longer than any
// path the system takes) and collects what it says.
Outcome RunOpenProgram(int program) {
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    char name[] = "app_path_probe";
    char* argv[] = {name, nullptr};
    char* envp[] = {nullptr};
    ::fexecve(program, argv, envp);
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  Outcome outcome;
  outcome.out = Drain(out[0]);
  outcome.err = Drain(err[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// Copies the probe into the folder open at `folder`, runs the copy from
// there and closes the folder.
Outcome RunProbeIn(int folder) {
  const int source = ::open(KAVREL_APP_PATH_PROBE, O_RDONLY | O_CLOEXEC);
  const int copy = ::openat(folder, "kavrel", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
  char buffer[65536];
  ssize_t got = 0;
  while ((got = ::read(source, buffer, sizeof buffer)) > 0) {
    if (::write(copy, buffer, static_cast<std::size_t>(got)) != got) break;
  }
  ::close(source);
  ::close(copy);
  const int program = ::openat(folder, "kavrel", O_RDONLY | O_CLOEXEC);
  ::close(folder);
  if (program < 0) return {};
  Outcome outcome = RunOpenProgram(program);
  ::close(program);
  return outcome;
}

// Linux allows folder names of any bytes but "/" and NUL: the game runs
// from one with a backslash, blanks and bytes that are not UTF-8.
TEST(AppPathTest, AFolderOfAnyBytesIsToldExactly) {
  TempFolder root;
  const std::string folder = root / "not utf-8 \xFF\xFE, a \\ and all";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const Outcome outcome = RunProbeIn(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, folder);
}

// Deeper than the system's path limit the kernel cannot name the program's
// file: the folder is unknown, and that is said, never taken as "".
TEST(AppPathTest, AFolderBeyondThePathLimitIsAnErrorNotTheRoot) {
  TempFolder root;
  int dir = ::open(root.str().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string name(200, 'd');
  for (std::size_t depth = 0; depth * (name.size() + 1) < 5000; ++depth) {
    ASSERT_EQ(::mkdirat(dir, name.c_str(), 0700), 0);
    const int next = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(dir);
    dir = next;
    ASSERT_GE(dir, 0);
  }
  const Outcome outcome = RunProbeIn(dir);
  EXPECT_EQ(outcome.status, 3) << outcome.out;
  EXPECT_TRUE(outcome.out.empty());
  EXPECT_THAT(outcome.err, HasSubstr(std::to_string(forms::error::kPathFileAccess)));
  EXPECT_THAT(outcome.err, HasSubstr("folder cannot be told"));
}

}  // namespace
