// SPDX-License-Identifier: MIT
// Any bytes as a picture file, through Qt's readers as LoadPicture calls
// them: no crash, no sanitizer report, and nothing larger than the game
// takes comes back.
#include <QCoreApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>

#include "platform/linux/forms/picture_decode.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The JPEG and GIF readers are plugins, found through the application.
  static QCoreApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QImage image = forms::internal::DecodePicture({data, size});
  if (!image.isNull() && (image.width() > forms::internal::kMaxPictureSide ||
                          image.height() > forms::internal::kMaxPictureSide)) {
    __builtin_trap();
  }
  return 0;
}
