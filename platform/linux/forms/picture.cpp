// SPDX-License-Identifier: MIT
// Pictures: decoded with Qt's readers from the bytes of an ordinary file.

#include <cstdint>
#include <vector>

#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/look.h"
#include "platform/linux/forms/picture_decode.h"
#include "platform/linux/winapi/gdi_objects.h"
#include "platform/linux/winapi/outside_file.h"

namespace forms {

// A picture with no impl and one holding a null image both count as empty, so the size methods,
// BitmapFromPicture and SavePicture ask here before they touch the image.
bool Picture::IsEmpty() const { return !impl_ || impl_->image.isNull(); }
int Picture::Width() const { return IsEmpty() ? 0 : impl_->image.width(); }
int Picture::Height() const { return IsEmpty() ? 0 : impl_->image.height(); }

namespace {

Picture FromImage(QImage image) {
  auto impl = std::make_shared<Picture::Impl>();
  // BitmapFromPicture and SavePicture read the pixels as 32-bit words, so whatever format the
  // reader produced has to become RGB32 here, before the picture is shared.
  impl->image = image.convertToFormat(QImage::Format_RGB32);
  return Picture(std::move(impl));
}

}  // namespace

Picture LoadPicture(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  std::vector<std::uint8_t> bytes;
  // Only kOk goes on to the decoder. A path that is no file, or a file over the size limit, is
  // reported as an invalid picture, not as an access error.
  switch (win::ReadOutsideFile(resolved, internal::kMaxPictureFileBytes, bytes)) {
    case win::FileRead::kOk:
      break;
    case win::FileRead::kMissing:
      throw RuntimeError(error::kFileNotFound, "File not found: " + resolved);
    case win::FileRead::kDenied:
    case win::FileRead::kFailed:
      throw RuntimeError(error::kPathFileAccess, "Path/File access error: " + resolved);
    case win::FileRead::kNotAFile:
    case win::FileRead::kTooLarge:
      throw RuntimeError(error::kInvalidPicture, "Invalid picture: " + resolved);
  }
  // A null image means either bytes no reader could decode or a picture beyond the side limits;
  // both raise the same error.
  QImage image = internal::DecodePicture(bytes);
  if (image.isNull()) throw RuntimeError(error::kInvalidPicture, "Invalid picture: " + resolved);
  return FromImage(std::move(image));
}

Picture LoadResPicture(std::string_view name) {
  // ReadStoredPicture tries the format named by the suffix first, so name should carry its
  // extension.
  QImage image = internal::ReadStoredPicture(QStringLiteral(":/pictures/") + look::FromUtf8(name));
  if (image.isNull()) {
    throw RuntimeError(error::kResourceNotFound,
                       "Resource with identifier " + std::string(name) + " not found");
  }
  return FromImage(std::move(image));
}

}  // namespace forms

namespace forms {

win::HBITMAP BitmapFromPicture(const Picture& picture) {
  if (picture.IsEmpty()) return 0;
  const QImage& image = picture.impl()->image;
  win::Bitmap bitmap;
  bitmap.width = image.width();
  bitmap.height = image.height();
  bitmap.pixels.reserve(static_cast<std::size_t>(bitmap.width) *
                        static_cast<std::size_t>(bitmap.height));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    // RGB32 keeps 0xFF in the top byte, and the mask clears it: 0xFFD4D0C8 is stored as
    // 0x00D4D0C8. Rows follow each other from the top without padding.
    for (int x = 0; x < image.width(); ++x) bitmap.pixels.push_back(row[x] & 0x00FFFFFFu);
  }
  return win::AdoptBitmap(std::move(bitmap));
}

}  // namespace forms
