// SPDX-License-Identifier: MIT
// Links rather than copies: the installed files stay the only copy, so an
// upgrade or a downgrade of the package is seen at the next start, and the
// cache holds nothing but what the game derives and a few links.
#include "platform/linux/forms/game_folder.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/forms/forms.h"

#ifndef KAVREL_DATA_FROM_EXECUTABLE
#define KAVREL_DATA_FROM_EXECUTABLE "../share/games/kavrel"
#endif

namespace forms::internal {
namespace {

constexpr const char* kCacheName = "kavrel";

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string RealPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
  return {};
}

[[noreturn]] void CannotPrepare(const std::string& what, int code) {
  throw RuntimeError(error::kPathFileAccess, "Path/File access error: the cache folder " + what +
                                                 " cannot be made (" + std::strerror(code) + ")");
}

// The folder and the one it lies in, each private to the user as the cache
// should be; what lies further up must be there already.
void MakeFolder(const std::string& folder) {
  if (IsFolder(folder)) return;
  const std::size_t slash = folder.rfind('/');
  const std::string parent = slash == 0 ? "/" : folder.substr(0, slash);
  if (!IsFolder(parent) && ::mkdir(parent.c_str(), 0700) != 0) CannotPrepare(folder, errno);
  if (::mkdir(folder.c_str(), 0700) != 0 && !(errno == EEXIST && IsFolder(folder))) {
    CannotPrepare(folder, errno == EEXIST ? ENOTDIR : errno);
  }
}

bool IsLinkTo(const std::string& link, const std::string& target) {
  char held[PATH_MAX];
  const ssize_t length = ::readlink(link.c_str(), held, sizeof(held));
  return length >= 0 && static_cast<std::size_t>(length) == target.size() &&
         std::memcmp(held, target.data(), target.size()) == 0;
}

// Made beside it under a hidden name, then moved over it, so the entry is
// always either the old one or the new link.
void PlaceLink(const std::string& link, const std::string& target, const std::string& folder) {
  if (IsLinkTo(link, target)) return;
  const std::size_t slash = link.rfind('/');
  const std::string spare = link.substr(0, slash + 1) + "." + link.substr(slash + 1) + ".link-" +
                            std::to_string(::getpid());
  ::unlink(spare.c_str());
  if (::symlink(target.c_str(), spare.c_str()) != 0) CannotPrepare(folder, errno);
  if (::rename(spare.c_str(), link.c_str()) != 0) {
    const int code = errno;
    ::unlink(spare.c_str());
    CannotPrepare(link, code);
  }
}

}  // namespace

const char* DataFolderFromExecutable() { return KAVREL_DATA_FROM_EXECUTABLE; }

std::string InstalledDataFolder(const std::string& executable_folder) {
  if (executable_folder.empty()) return {};
  const std::string data = RealPath(executable_folder + "/" + DataFolderFromExecutable());
  if (data.empty() || !IsFolder(data) || data == RealPath(executable_folder)) return {};
  return data;
}

std::string CacheFolder() {
  // Relative values are to be ignored, as the base directory rules say.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/') {
    return WithoutTrailingSlashes(cache) + "/" + kCacheName;
  }
  const std::string home = WithoutTrailingSlashes(Home());
  if (home.empty()) return {};
  return (home == "/" ? "" : home) + "/.cache/" + kCacheName;
}

void PrepareCacheFolder(const std::string& cache_folder, const std::string& data_folder) {
  if (cache_folder.empty() || cache_folder[0] != '/') CannotPrepare("(no home folder)", ENOENT);
  MakeFolder(cache_folder);
  const auto close = [](DIR* folder) { ::closedir(folder); };
  std::unique_ptr<DIR, decltype(close)> data(::opendir(data_folder.c_str()), close);
  if (!data) {
    throw RuntimeError(error::kPathFileAccess, "Path/File access error: " + data_folder + " (" +
                                                   std::strerror(errno) + ")");
  }
  while (const dirent* entry = ::readdir(data.get())) {
    if (entry->d_name[0] == '.') continue;
    const std::string target = data_folder + "/" + entry->d_name;
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    PlaceLink(cache_folder + "/" + entry->d_name, target, cache_folder);
  }
}

std::string GameFolder(const std::string& executable_folder) {
  const std::string data = InstalledDataFolder(executable_folder);
  if (data.empty()) return executable_folder;
  const std::string cache = CacheFolder();
  PrepareCacheFolder(cache, data);
  return cache;
}

}  // namespace forms::internal
