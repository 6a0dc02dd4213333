// SPDX-License-Identifier: MIT
#include "platform/winapi/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace win {

// Tries each PATH folder in order and returns the first "folder/program" that is a regular file
// this process may execute. The result is empty when PATH is unset or nothing matches.
std::string FindProgramOnPath(std::string_view program) {
  const char* variable = std::getenv("PATH");
  const std::string_view folders = variable ? variable : "";
  std::size_t at = 0;
  while (at < folders.size()) {
    std::size_t end = folders.find(':', at);
    if (end == std::string_view::npos) end = folders.size();
    const std::string_view folder = folders.substr(at, end - at);
    at = end + 1;
    if (folder.empty()) continue;
    std::string candidate;
    candidate.reserve(folder.size() + 1 + program.size());
    candidate.append(folder).append(1, '/').append(program);
    struct stat info {};
    // A directory can pass the X_OK check too, so the file type is tested first.
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return {};
}

}  // namespace win
