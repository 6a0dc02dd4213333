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

TEST(FolderLockTest, ASecondCopyFindsTheFolderHeldAndAnotherFolderFree) {
  test_support::TempFolder first, second;
  EXPECT_TRUE(HoldFolder(first.str(), "KAVREL").mine);
  const forms::internal::FolderHolder again = HoldFolder(first.str(), "KAVREL");
  EXPECT_FALSE(again.mine) << "a second copy in the same folder";
  EXPECT_EQ(again.other, ::getpid()) << "the copy that holds it says who it is";
  EXPECT_TRUE(HoldFolder(second.str(), "KAVREL").mine) << "another folder";
  EXPECT_TRUE(HoldFolder(first.str(), "OTHER PROGRAM").mine) << "another program's lock";
  EXPECT_TRUE(fs::exists(first / ".kavrel.lock"));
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
