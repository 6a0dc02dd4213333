// SPDX-License-Identifier: MIT
// SavePicture: a 24-bit BMP written beside its target and put in its place
// whole, so that a failed write never leaves a truncated picture where the
// old one was, and no temporary of ours outlives the save that made it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <set>
#include <string>

#include "platform/common/bmp_writer.h"
#include "platform/linux/forms/form_widgets.h"

namespace forms {
namespace {

constexpr std::string_view kTemporaryPrefix = ".kavrel-save-";
constexpr std::size_t kTemporaryRandomPart = 6;  // mkstemp's XXXXXX
// A save takes milliseconds; a temporary left alone for a minute belongs to
// no save that is still running, in this game or in another copy of it.
constexpr std::time_t kStaleAfterSeconds = 60;

bool IsOurTemporaryName(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix) ||
      name.size() != kTemporaryPrefix.size() + kTemporaryRandomPart) {
    return false;
  }
  for (const char c : name.substr(kTemporaryPrefix.size())) {
    const bool alphanumeric =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alphanumeric) return false;
  }
  return true;
}

// Temporaries that a killed game, a crash or a power cut left behind (each
// the size of a picture) are removed before the first save into a folder in
// a run. Only ordinary files of our own naming, never what a link points to.
void RemoveStaleTemporaries(const std::string& folder) {
  static std::mutex lock;
  static std::set<std::string> swept;
  std::lock_guard<std::mutex> guard(lock);
  if (!swept.insert(folder).second) return;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsOurTemporaryName(entry->d_name)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || now - info.st_mtim.tv_sec < kStaleAfterSeconds) continue;
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644 & ~mask;
}

// The temporary file while it is being written: closed and removed on every
// way out but the one where it has taken the target's place.
class Temporary final {
 public:
  explicit Temporary(const std::string& folder)
      : path_(folder + std::string(kTemporaryPrefix) + std::string(kTemporaryRandomPart, 'X')) {
    fd_ = ::mkstemp(path_.data());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_ && fd_ != kNeverMade) ::unlink(path_.c_str());
  }

  bool made() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  bool Close() {
    const int fd = fd_;
    fd_ = kClosed;
    return ::close(fd) == 0;
  }
  void Keep() { kept_ = true; }

 private:
  static constexpr int kNeverMade = -1;
  static constexpr int kClosed = -2;
  std::string path_;
  int fd_ = kNeverMade;
  bool kept_ = false;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;  // EFBIG under a file-size limit, ENOSPC, EIO
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Puts the finished temporary where the target is. Over an existing file
// the two names are exchanged and the old picture goes with the temporary's
// name: ext4 writes a file renamed over another out to disk at once, which
// made the conversion at every activation wait on the disk; an exchange is
// as atomic and leaves the writing to the page cache.
bool PutInPlace(Temporary& temporary, const std::string& target) {
  struct stat existing {};
  if (::lstat(target.c_str(), &existing) == 0 &&
      (S_ISREG(existing.st_mode) || S_ISLNK(existing.st_mode)) &&
      ::renameat2(AT_FDCWD, temporary.path().c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) ==
          0) {
    return true;  // the old picture, now under the temporary's name, goes with it
  }
  if (std::rename(temporary.path().c_str(), target.c_str()) != 0) return false;
  temporary.Keep();
  return true;
}

}  // namespace

void SavePicture(const Picture& picture, std::string_view path) {
  const std::string target = ResolvePath(path);
  if (picture.IsEmpty()) throw RuntimeError(error::kInvalidPicture, "Invalid picture: " + target);
  const QImage& image = picture.impl()->image;
  const common::Rgb32Rows rows{
      reinterpret_cast<const std::uint32_t*>(image.constBits()),
      static_cast<std::size_t>(image.bytesPerLine()) / sizeof(std::uint32_t), image.width(),
      image.height()};
  if (common::Bmp24FileSize(rows.width, rows.height) == 0) {
    throw RuntimeError(error::kInvalidPicture, "Invalid picture: " + target);
  }
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
  RemoveStaleTemporaries(folder);

  Temporary temporary(folder);
  const auto access_error = [&target] {
    return RuntimeError(error::kPathFileAccess, "Path/File access error: " + target);
  };
  if (!temporary.made()) throw access_error();
  // A file the game made before keeps its mode; a link someone put in its
  // place lends it none, or the new picture would take its victim's.
  struct stat existing {};
  const mode_t mode = ::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                          ? (existing.st_mode & 07777)
                          : NewFileMode();
  const bool written = ::fchmod(temporary.fd(), mode) == 0 &&
                       common::WriteBmp24(rows, [&temporary](std::span<const std::uint8_t> piece) {
                         return WriteAll(temporary.fd(), piece);
                       });
  if (!temporary.Close() || !written || !PutInPlace(temporary, target)) throw access_error();
}

}  // namespace forms
