// SPDX-License-Identifier: MIT
// The program's folder: where its pictures and sounds lie and where it
// writes the converted pictures. Taken from the executable's own path as the
// bytes the file system holds, which need not be valid UTF-8.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/forms.h"
#include "platform/linux/forms/app_path.h"
#include "platform/linux/forms/game_folder.h"

namespace forms {
namespace internal {

std::optional<std::string> FolderOfExecutable(std::string_view executable) {
  // A program whose file was removed meanwhile is "<path> (deleted)" to the
  // kernel: the folder before the last "/" is still the one it started from.
  if (executable.empty() || executable.front() != '/') return std::nullopt;
  std::size_t slash = executable.rfind('/');
  while (slash > 0 && executable[slash - 1] == '/') --slash;
  return std::string(executable.substr(0, slash));
}

std::string ExecutableFolder() {
  const auto unknown = [](const std::string& why) {
    return RuntimeError(error::kPathFileAccess,
                        "The program's own folder cannot be told (" + why +
                            "), so it touches no file. Start it from an ordinary folder.");
  };
  // readlink says nothing of a name cut short, so the buffer grows until
  // the whole name fits in it with room to spare.
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) throw unknown(std::string("/proc/self/exe: ") + std::strerror(errno));
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      break;
    }
    if (path.size() >= (std::size_t{1} << 20)) throw unknown("a name beyond any real path");
    path.resize(path.size() * 2);
  }
  const std::optional<std::string> folder = FolderOfExecutable(path);
  if (!folder) throw unknown("the executable's path is not absolute");
  struct stat info {};
  if (::stat(folder->empty() ? "/" : folder->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    throw unknown("no folder at " + *folder);
  }
  return *folder;
}

}  // namespace internal

std::string AppPath() { return internal::GameFolder(internal::ExecutableFolder()); }

}  // namespace forms
