// SPDX-License-Identifier: MIT
#include "tools/autoplay/window_picture.h"

#include <QImage>
#include <QString>
#include <stdexcept>

#include "graphics/surfaces.h"

namespace kavrel::autoplay {

// Copies the play area pixel by pixel from the window into a QImage of the same size and saves it
// as a PNG, throwing when the save fails.
void SaveWindowPicture(win::HDC window, const std::string& path) {
  QImage image(kPlayWidth, kPlayHeight, QImage::Format_RGB32);
  for (int y = 0; y < kPlayHeight; ++y) {
    for (int x = 0; x < kPlayWidth; ++x) {
      const win::COLORREF bgr = win::GetPixel(window, x, y);  // 0x00BBGGRR
      // COLORREF keeps red in the low byte, so 0x000000FF must come out as red 255, green 0, blue
      // 0.
      const int red = static_cast<int>(bgr & 0xFF);
      const int green = static_cast<int>((bgr >> 8) & 0xFF);
      const int blue = static_cast<int>((bgr >> 16) & 0xFF);
      image.setPixel(x, y, qRgb(red, green, blue));
    }
  }
  if (!image.save(QString::fromStdString(path), "PNG")) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace kavrel::autoplay
