// SPDX-License-Identifier: MIT
// Qt's image readers on the bytes of a file. Apart from the rest of the
// runtime, so the fuzz target runs it as LoadPicture does.
#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImageReader>

#include "platform/linux/forms/picture_decode.h"

namespace forms::internal {
namespace {

bool WithinLimits(QSize size) {
  return size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide;
}

}  // namespace

QImage DecodePicture(std::span<const std::uint8_t> bytes) {
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer);
  // A header may promise any size; one far beyond what the game could show
  // is refused before a pixel of it is decoded.
  if (const QSize promised = reader.size(); promised.isValid() && !WithinLimits(promised))
    return {};
  QImage image = reader.read();
  if (image.isNull() || !WithinLimits(image.size())) return {};
  return image;
}

QImage ReadStoredPicture(const QString& path) {
  QImageReader named(path, QFileInfo(path).suffix().toLower().toLatin1());
  named.setAutoDetectImageFormat(false);
  QImage image = named.read();
  return image.isNull() ? QImageReader(path).read() : image;
}

}  // namespace forms::internal
