// SPDX-License-Identifier: MIT
// One copy of the game per working folder: a second copy finds the folder
// held, a copy that crashed holds nothing, and what stands under the lock
// file's name is never written to.
#include "platform/linux/forms/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using forms::internal::HoldFolder;

// The first copy in a process of its own, holding the folder until told to
// end; this test's process is the second copy.
TEST(FolderLockTest, ASecondCopyFindsTheFolderHeldAndByWhom) {
  test_support::TempFolder folder, other;
  int held[2], end[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(end), 0);
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ::close(end[1]);
    const char mine = HoldFolder(folder.str(), "KAVREL").mine ? 'y' : 'n';
    char never = 0;
    ::_exit(::write(held[1], &mine, 1) == 1 && ::read(end[0], &never, 1) == 0 ? 0 : 1);
  }
  ::close(end[0]);
  char mine = 0;
  ASSERT_EQ(::read(held[0], &mine, 1), 1);
  EXPECT_EQ(mine, 'y');
  const forms::internal::FolderHolder second = HoldFolder(folder.str(), "KAVREL");
  EXPECT_FALSE(second.mine) << "a second copy in the same folder";
  EXPECT_EQ(second.other, first) << "the copy that holds it says who it is";
  EXPECT_TRUE(HoldFolder(other.str(), "KAVREL").mine) << "another folder";
  EXPECT_TRUE(HoldFolder(folder.str(), "OTHER PROGRAM").mine) << "another program's lock";
  EXPECT_TRUE(fs::exists(folder / ".kavrel.lock"));
  // The first ends: the folder is free, and stays this copy's.
  ::close(end[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  EXPECT_EQ(status, 0);
  ::close(held[0]);
  ::close(held[1]);
  EXPECT_TRUE(HoldFolder(folder.str(), "KAVREL").mine);
  EXPECT_TRUE(HoldFolder(folder.str(), "KAVREL").mine) << "the same copy again";
}

TEST(FolderLockTest, ACopyThatCrashedHoldsNothing) {
  test_support::TempFolder folder;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!HoldFolder(folder.str(), "KAVREL").mine) ::_exit(1);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the copy did not get as far as its crash";
  EXPECT_TRUE(fs::exists(folder / ".kavrel.lock"));
  EXPECT_TRUE(HoldFolder(folder.str(), "KAVREL").mine);
}

TEST(FolderLockTest, ALinkUnderTheLockFilesNameIsNotFollowed) {
  test_support::TempFolder folder, elsewhere;
  std::ofstream(elsewhere / "victim") << "keep me";
  fs::create_symlink(elsewhere / "victim", folder / ".kavrel.lock");
  EXPECT_TRUE(HoldFolder(folder.str(), "KAVREL").mine);
  std::ifstream victim(elsewhere / "victim");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep me");
  EXPECT_TRUE(fs::is_symlink(folder / ".kavrel.lock"));
}

}  // namespace
