// SPDX-License-Identifier: MIT
// Links rather than copies: the installed files stay the only copy, so an
// upgrade or a downgrade of the package is seen at the next start, and the
// cache holds nothing but what the game derives and a few links.
//
// The cache lies where others may have been before the game: a shared
// XDG_CACHE_HOME, a folder someone made under the game's name, a link
// planted there. Each folder of the way is opened without following a final
// link and checked to be the user's own before anything is done in it, and
// every entry is then made relative to that open folder, so nothing that is
// swapped in meanwhile can lead the game's writes elsewhere.
#include "platform/linux/forms/game_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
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
// Room for the readable part of an installation's folder name, well below
// the 255 bytes a name may have.
constexpr std::size_t kReadableNameBytes = 100;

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

[[noreturn]] void Refuse(const std::string& why) {
  throw RuntimeError(error::kPathFileAccess, "Path/File access error: " + why);
}

[[noreturn]] void CannotPrepare(const std::string& what, int code) {
  Refuse("the cache folder " + what + " cannot be made (" + std::strerror(code) + ")");
}

// The home the cache lies in: HOME as the user set it, else the user
// database's. A relative HOME names no folder, and saying so beats guessing.
std::string Home() {
  if (const char* home = std::getenv("HOME"); home && *home) {
    if (home[0] != '/') {
      Refuse(std::string("the cache folder cannot be told: HOME (") + home +
             ") is not an absolute path");
    }
    return home;
  }
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
  return {};
}

class Folder final {
 public:
  explicit Folder(int fd = -1) : fd_(fd) {}
  ~Folder() {
    if (fd_ >= 0) ::close(fd_);
  }
  Folder(Folder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Folder& operator=(Folder&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The folder the cache folder lies in, and the one above that, made private
// when missing; what lies further up must be there already (a missing home
// is not made). It may be a link, as a home often is, and shared, but then
// only sticky, so that nobody else can rename or remove what the game puts
// in it.
Folder OpenParent(const std::string& folder) {
  const std::size_t slash = folder.rfind('/');
  const std::string parent = slash == 0 ? "/" : folder.substr(0, slash);
  if (!IsFolder(parent) && ::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) {
    CannotPrepare(folder, errno);
  }
  Folder opened(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (opened.fd() < 0) CannotPrepare(folder, errno);
  struct stat info {};
  if (::fstat(opened.fd(), &info) != 0) CannotPrepare(folder, errno);
  if ((info.st_mode & S_IWOTH) && !(info.st_mode & S_ISVTX)) {
    Refuse("the cache folder " + folder + " lies in " + parent +
           ", which every user can change; set XDG_CACHE_HOME to a folder of your own");
  }
  return opened;
}

// name in the open folder `in`, made if missing, opened without following
// a link, the user's own and private to the user. shown is its path, for
// the messages.
Folder OpenOwnFolder(int in, const char* name, const std::string& shown) {
  if (::mkdirat(in, name, 0700) != 0 && errno != EEXIST) CannotPrepare(shown, errno);
  Folder folder(::openat(in, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (folder.fd() < 0) {
    const int code = errno;
    struct stat info {};
    if (::fstatat(in, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
      Refuse("the cache folder " + shown + " is a link; remove it, and the game makes a folder");
    }
    CannotPrepare(shown, code == ELOOP ? ENOTDIR : code);
  }
  struct stat info {};
  if (::fstat(folder.fd(), &info) != 0) CannotPrepare(shown, errno);
  if (info.st_uid != ::geteuid()) {
    Refuse("the cache folder " + shown + " belongs to another user; remove it, or set" +
           " XDG_CACHE_HOME to a folder of your own");
  }
  if ((info.st_mode & 0777) != 0700 && ::fchmod(folder.fd(), 0700) != 0) {
    CannotPrepare(shown, errno);
  }
  return folder;
}

bool IsLinkTo(int folder, const char* name, const std::string& target) {
  char held[PATH_MAX];
  const ssize_t length = ::readlinkat(folder, name, held, sizeof(held));
  return length >= 0 && static_cast<std::size_t>(length) == target.size() &&
         std::memcmp(held, target.data(), target.size()) == 0;
}

// Made beside it under a hidden name, then moved over it, so the entry is
// always either the old one or the new link.
void PlaceLink(int folder, const std::string& name, const std::string& target,
               const std::string& shown) {
  if (IsLinkTo(folder, name.c_str(), target)) return;
  const std::string spare = "." + name + ".link-" + std::to_string(::getpid());
  ::unlinkat(folder, spare.c_str(), 0);
  if (::symlinkat(target.c_str(), folder, spare.c_str()) != 0) CannotPrepare(shown, errno);
  if (::renameat(folder, spare.c_str(), folder, name.c_str()) != 0) {
    const int code = errno;
    ::unlinkat(folder, spare.c_str(), 0);
    CannotPrepare(shown + "/" + name, code);
  }
}

// FNV-1a: the same name for the same folder in every build and every run.
std::uint32_t StableHash(const std::string& bytes) {
  std::uint32_t hash = 2166136261u;
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 16777619u;
  }
  return hash;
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

std::string InstallationName(const std::string& data_folder) {
  std::string name;
  for (const char byte : data_folder) {
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '.' || byte == '_';
    if (name.size() < kReadableNameBytes && (plain || !name.empty())) name += plain ? byte : '-';
  }
  char hash[16];
  std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(StableHash(data_folder)));
  // Names that read alike stay apart by the hash of the whole path.
  return name + (name.empty() || name.back() == '-' ? "" : "-") + hash;
}

std::string PrepareCacheFolder(const std::string& cache_folder, const std::string& data_folder) {
  if (cache_folder.empty() || cache_folder[0] != '/') CannotPrepare("(no home folder)", ENOENT);
  const Folder parent = OpenParent(cache_folder);
  const std::string leaf = cache_folder.substr(cache_folder.rfind('/') + 1);
  const Folder cache = OpenOwnFolder(parent.fd(), leaf.c_str(), cache_folder);
  const std::string name = InstallationName(data_folder);
  const std::string working_folder = cache_folder + "/" + name;
  const Folder working = OpenOwnFolder(cache.fd(), name.c_str(), working_folder);

  const auto close = [](DIR* folder) { ::closedir(folder); };
  std::unique_ptr<DIR, decltype(close)> data(::opendir(data_folder.c_str()), close);
  if (!data) Refuse(data_folder + " (" + std::strerror(errno) + ")");
  while (const dirent* entry = ::readdir(data.get())) {
    if (entry->d_name[0] == '.') continue;
    const std::string target = data_folder + "/" + entry->d_name;
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    PlaceLink(working.fd(), entry->d_name, target, working_folder);
  }
  return working_folder;
}

std::string GameFolder(const std::string& executable_folder) {
  const std::string data = InstalledDataFolder(executable_folder);
  if (data.empty()) return executable_folder;
  return PrepareCacheFolder(CacheFolder(), data);
}

}  // namespace forms::internal
