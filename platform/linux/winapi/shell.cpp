// SPDX-License-Identifier: MIT
// ShellExecuteA: hands a file or link to the desktop's opener, xdg-open.
// It is started from an argument vector, never through a shell, so a link
// with blanks, quotes or ';' reaches it as the one argument it is.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/linux/winapi/program_search.h"
#include "platform/winapi/winapi.h"

extern char** environ;

namespace win {
namespace {

constexpr HINSTANCE kHandedOver = 42;     // above 32 means success
constexpr HINSTANCE kFileNotFound = 2;    // SE_ERR_FNF: no opener to hand it to
constexpr HINSTANCE kNoAssociation = 31;  // SE_ERR_NOASSOC

// The opener runs in a grandchild: the child we wait for exits at once, so
// no zombie is left whether or not the opener ever ends, and the opener is
// in its own session, apart from the game's terminal and signals.
// The grandchild's outcome comes back through a close-on-exec pipe: nothing
// arrives when its exec worked, errno when it did not.
bool SpawnDetached(const std::string& program, const std::string& argument) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    ::close(report[0]);
    ::setsid();
    if (::fork() != 0) ::_exit(0);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDOUT_FILENO);
    }
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(argument.c_str()), nullptr};
    ::execve(program.c_str(), argv, environ);
    const int error = errno;
    [[maybe_unused]] const auto written = ::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  return got == 0;
}

}  // namespace

// The verb, parameters, folder ("C:\" in the game) and show mode have no
// meaning to xdg-open and are not passed on.
HINSTANCE ShellExecuteA(HWND /*hwnd*/, const char* /*op*/, const char* file, const char* /*params*/,
                        const char* /*dir*/, int /*showCmd*/) {
  if (file == nullptr || *file == '\0') return kFileNotFound;
  const std::string opener = FindProgramOnPath("xdg-open");
  if (opener.empty()) return kFileNotFound;
  return SpawnDetached(opener, file) ? kHandedOver : kNoAssociation;
}

}  // namespace win
