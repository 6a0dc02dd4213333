// SPDX-License-Identifier: MIT
#include "asset_files.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>

namespace kavrel::test {

// Helpers for the asset tests: they find a file in the assets folder, load it as a picture or raw
// bytes, and read header fields and colours from it. A file that can't be read gives a null image
// or an empty array, so callers check that first.
QString AssetPath(const QString& name) { return QStringLiteral(KAVREL_ASSETS_DIR "/") + name; }

QImage ReadPicture(const QString& name) {
  QImageReader reader(AssetPath(name));
  QImage image = reader.read();
  return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

QByteArray ReadBytes(const QString& name) {
  QFile file(AssetPath(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes 28 00 give 0x0028. A field running past the end reads as 0.
unsigned Le16(const QByteArray& bytes, int at) {
  if (at + 2 > bytes.size()) return 0;
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

unsigned Le32(const QByteArray& bytes, int at) {
  return Le16(bytes, at) | Le16(bytes, at + 2) << 16;
}

// For (10, 200, 30) and (20, 190, 60) the differences are 10, 10 and 30, so the result is 30.
int ChannelDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

int MaxChannel(QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}); }
int MinChannel(QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}); }

}  // namespace kavrel::test
