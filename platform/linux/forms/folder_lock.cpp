// SPDX-License-Identifier: MIT
#include "platform/linux/forms/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>

#include "platform/forms/forms.h"
#include "platform/linux/forms/app_path.h"
#include "platform/linux/forms/game_folder.h"

namespace forms::internal {

std::string LockFileName(std::string_view app_title) {
  std::string name = ".";
  for (const char c : app_title) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    name += plain ? c : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : '_';
  }
  return name + ".lock";
}

FolderHolder HoldFolder(const std::string& folder, std::string_view app_title) {
  // Not following a link: whatever someone put under the name is no lock of
  // ours, and the file need be nothing but there.
  const std::string path = folder + "/" + LockFileName(app_title);
  // A program that runs again (a test does) holds what it took before.
  static auto* held = new std::set<std::string>;
  if (held->count(path) != 0) return {};
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return {};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // Held, with fd, until the program ends.
    const std::string pid = std::to_string(::getpid()) + "\n";
    held->insert(path);
    if (::ftruncate(fd, 0) == 0) {
      [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return {};
  }
  FolderHolder holder;
  holder.mine = errno != EWOULDBLOCK;
  char text[24] = {};
  if (!holder.mine && ::pread(fd, text, sizeof text - 1, 0) > 0) {
    holder.other = static_cast<pid_t>(std::strtol(text, nullptr, 10));
  }
  ::close(fd);
  return holder;
}

FolderHolder HoldGameFolder(std::string_view app_title) {
  std::string folder;
  try {
    folder = GameFolder(ExecutableFolder());
  } catch (const RuntimeError&) {
    return {};
  }
  return HoldFolder(folder, app_title);
}

}  // namespace forms::internal
