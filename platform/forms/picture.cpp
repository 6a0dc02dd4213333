// SPDX-License-Identifier: MIT
// Pictures: decoded with Qt's readers, written as 24-bit BMP files.
#include <QImageReader>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/common/bmp_writer.h"
#include "platform/forms/form_widgets.h"
#include "platform/forms/look.h"

namespace forms {

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;
Picture::Picture(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

bool Picture::IsEmpty() const { return !impl_ || impl_->image.isNull(); }
int Picture::Width() const { return IsEmpty() ? 0 : impl_->image.width(); }
int Picture::Height() const { return IsEmpty() ? 0 : impl_->image.height(); }

namespace {

Picture FromImage(QImage image) {
  auto impl = std::make_shared<Picture::Impl>();
  impl->image = image.convertToFormat(QImage::Format_RGB32);
  return Picture(std::move(impl));
}

}  // namespace

Picture LoadPicture(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  struct stat info {};
  if (::stat(resolved.c_str(), &info) != 0) {
    throw RuntimeError(error::kFileNotFound, "File not found: " + resolved);
  }
  if (!S_ISDIR(info.st_mode) && ::access(resolved.c_str(), R_OK) != 0) {
    throw RuntimeError(error::kPathFileAccess, "Path/File access error: " + resolved);
  }
  QImageReader reader(look::FromUtf8(resolved));
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) throw RuntimeError(error::kInvalidPicture, "Invalid picture: " + resolved);
  return FromImage(std::move(image));
}

Picture LoadResPicture(std::string_view name) {
  QImageReader reader(QStringLiteral(":/pictures/") + look::FromUtf8(name));
  QImage image = reader.read();
  if (image.isNull()) {
    throw RuntimeError(error::kResourceNotFound,
                       "Resource with identifier " + std::string(name) + " not found");
  }
  return FromImage(std::move(image));
}

namespace {

// The picture's rows as they lie in the image, for the BMP writer.
common::Rgb32Rows RowsOf(const QImage& image) {
  return {reinterpret_cast<const std::uint32_t*>(image.constBits()),
          static_cast<std::size_t>(image.bytesPerLine()) / sizeof(std::uint32_t), image.width(),
          image.height()};
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

void SavePicture(const Picture& picture, std::string_view path) {
  const std::string target = ResolvePath(path);
  if (picture.IsEmpty()) throw RuntimeError(error::kInvalidPicture, "Invalid picture: " + target);
  const auto access_error = [&target] {
    return RuntimeError(error::kPathFileAccess, "Path/File access error: " + target);
  };
  const std::vector<std::uint8_t> bytes = common::EncodeBmp24(RowsOf(picture.impl()->image));
  if (bytes.empty()) throw RuntimeError(error::kInvalidPicture, "Invalid picture: " + target);

  // Written beside the target and renamed over it, so that a failed write
  // never leaves a truncated picture where the old one was.
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  std::string temp = (slash == std::string::npos ? std::string("./") : folder) + ".kavrel-save-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) throw access_error();
  struct stat existing {};
  const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777)
                                                              : NewFileMode();
  const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    throw access_error();
  }
}

}  // namespace forms
