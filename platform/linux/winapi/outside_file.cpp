// SPDX-License-Identifier: MIT
#include "platform/linux/winapi/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace win {
namespace {

class Descriptor final {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

FileRead FromOpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return FileRead::kMissing;
    case EACCES:
    case EPERM:
      return FileRead::kDenied;
    default:
      return FileRead::kFailed;
  }
}

}  // namespace

FileRead ReadOutsideFile(const std::string& path, std::size_t max_bytes,
                         std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  // Non-blocking, or a named pipe would hold the program in open() until
  // some writer came along.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return FromOpenError(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return FileRead::kFailed;
  if (!S_ISREG(info.st_mode)) return FileRead::kNotAFile;
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
    return FileRead::kTooLarge;
  }
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) break;  // it shrank meanwhile: what is there is the file
      bytes.clear();
      return FileRead::kFailed;
    }
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  // It may also have grown since fstat: the limit holds for what read gives.
  for (;;) {
    std::uint8_t more[4096];
    const ssize_t got = ::read(file.get(), more, sizeof more);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) return FileRead::kOk;
    if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > max_bytes) {
      const FileRead why = got < 0 ? FileRead::kFailed : FileRead::kTooLarge;
      bytes.clear();
      return why;
    }
    bytes.insert(bytes.end(), more, more + got);
  }
}

}  // namespace win
