// SPDX-License-Identifier: MIT
#include "platform/linux/winapi/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/common/split.h"

namespace win {

// Tries the folders of PATH in order, so an earlier folder wins; the callback returns false to end
// the walk at the first match.
std::string FindProgramOnPath(std::string_view program) {
  const char* variable = std::getenv("PATH");
  std::string found;
  common::ForEachPart(variable ? variable : "", ':', [&](std::string_view folder) {
    if (folder.empty()) return true;
    std::string candidate;
    candidate.reserve(folder.size() + 1 + program.size());
    candidate.append(folder).append(1, '/').append(program);
    // Folders can pass the X_OK test too, hence the check for a regular file; stat follows links.
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      found = std::move(candidate);
      return false;
    }
    return true;
  });
  return found;
}

}  // namespace win
