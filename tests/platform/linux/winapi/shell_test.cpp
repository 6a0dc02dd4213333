// SPDX-License-Identifier: MIT
// ShellExecuteA with a stand-in xdg-open that writes down the arguments it
// was given.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "platform/winapi/winapi.h"
#include "tests/platform/linux/winapi/wait_for.h"
#include "tests/support/env_guard.h"
#include "tests/support/temp_folder.h"

namespace win {
namespace {

using test_support::EnvGuard;
using test_support::TempFolder;

// Puts a folder of its own ahead of the system's on PATH. The system folders stay because the
// recording script needs mv.
class Shell : public ::testing::Test {
 protected:
  void Opener(const std::string& body, mode_t mode = 0755) {
    std::filesystem::create_directories(bin);
    std::ofstream(bin + "/xdg-open") << body;
    ::chmod((bin + "/xdg-open").c_str(), mode);
  }
  // The stand-in: the argument count, then each argument, NUL-separated.
  void RecordingOpener() {
    // Writes under another name and renames at the end, so that a test waiting for the record to
    // exist does not read half of it.
    Opener("#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" > '" + record + ".part'\nmv '" + record +
           ".part' '" + record + "'\n");
  }
  // Splits at the zero bytes; the first part is the argument count.
  std::vector<std::string> Recorded() const {
    std::ifstream in(record, std::ios::binary);
    std::vector<std::string> parts;
    std::string part;
    while (std::getline(in, part, '\0')) parts.push_back(part);
    return parts;
  }
  HINSTANCE Open(const char* file) {
    return ShellExecuteA(0, nullptr, file, nullptr, "C:\\", SW_SHOWNORMAL);
  }

  TempFolder dir;
  const std::string bin = dir / "bin";
  const std::string record = dir / "arguments";
  EnvGuard path{"PATH", bin + ":/usr/bin:/bin"};
};

TEST_F(Shell, HandsTheLinkOverWholeAsOneArgument) {
  RecordingOpener();
  // If a shell ever read this link, the touch inside it would create the file pwned, which the
  // last check looks for.
  const std::string link =
      "mailto:someone@example.org?subject=Hi there; \"quoted\" 'single' $(touch " +
      (dir / "pwned") + ") `id` & | > <";
  EXPECT_GT(Open(link.c_str()), 32u);
  ASSERT_TRUE(testing::WaitFor([&] { return std::filesystem::exists(record); }));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"1", link}));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(Shell, LeavesNoChildBehind) {
  RecordingOpener();
  ASSERT_GT(Open("mailto:someone@example.org"), 32u);
  // The opener runs detached; nothing is left for the game to reap.
  errno = 0;
  // A result of -1 with ECHILD means no child at all; 0 would mean one still running.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  // The opener may still be at work, so this waits until it has finished its record.
  ASSERT_TRUE(testing::WaitFor([&] { return std::filesystem::exists(record); }));
}

TEST_F(Shell, ReportsAMissingOpenerAsFileNotFound) {
  const EnvGuard empty_path{"PATH", dir / "nothing"};
  EXPECT_EQ(Open("mailto:someone@example.org"), 2u);
  Opener("#!/bin/sh\n", 0644);  // there, but not a program
  // Leaves out the system folders, where a real xdg-open might be found.
  const EnvGuard bin_only{"PATH", bin};
  EXPECT_EQ(Open("mailto:someone@example.org"), 2u);
}

TEST_F(Shell, ReportsAnOpenerThatCannotStartAsNoAssociation) {
  // Executable but with a broken ELF header: it is found, so the answer is not 2, but it cannot be
  // started, which gives 31.
  Opener(
      "\x7F"
      "ELF garbage",
      0755);
  const EnvGuard bin_only{"PATH", bin};
  EXPECT_EQ(Open("mailto:someone@example.org"), 31u);
}

}  // namespace
}  // namespace win
