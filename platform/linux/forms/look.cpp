// SPDX-License-Identifier: MIT
#include "platform/linux/forms/look.h"

#include <cmath>

namespace forms::look {

QColor ToQColor(const Color& color) {
  if (!color.is_system()) return QColor(color.red(), color.green(), color.blue());
  switch (color.system()) {
    case SystemColor::kActiveBorder:
    case SystemColor::kButtonFace:
      return QColor::fromRgb(kButtonFace);
    case SystemColor::kMenuText:
    case SystemColor::kWindowText:
      return QColor(0, 0, 0);
    case SystemColor::kWindow:
      return QColor(255, 255, 255);
  }
  return QColor(0, 0, 0);
}

void PaintDialogFrame(QPainter& painter, const QRect& rect) {
  // One ring of pixels: its top and left edges in one colour, its bottom and
  // right edges in another.
  const auto ring = [&painter](const QRect& r, QRgb top_left, QRgb bottom_right) {
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), QColor::fromRgb(top_left));
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), QColor::fromRgb(top_left));
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor::fromRgb(bottom_right));
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), QColor::fromRgb(bottom_right));
  };
  ring(rect, kButtonLight, kButtonDarkShadow);
  ring(rect.adjusted(1, 1, -1, -1), kButtonHighlight, kButtonShadow);
  ring(rect.adjusted(2, 2, -2, -2), kButtonFace, kButtonFace);
}

QString FamilyFor(const std::string& name) {
  const QString wanted = QString::fromStdString(name).toLower();
  if (wanted == "times new roman") return QStringLiteral("Liberation Serif");
  if (wanted == "ms sans serif" || wanted == "microsoft sans serif" || wanted.isEmpty()) {
    // Liberation Sans has the widths of the desktop's sans serif, so the
    // captions fit the labels they were measured for.
    return QStringLiteral("Liberation Sans");
  }
  return QString::fromStdString(name);
}

int PixelSizeFor(double points) {
  return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

QFont ToQFont(const Font& font) {
  QFont qfont;
  // DejaVu stands in where the Liberation fonts are missing.
  qfont.setFamilies({FamilyFor(font.name), QStringLiteral("DejaVu Sans")});
  qfont.setPixelSize(PixelSizeFor(font.points));
  qfont.setBold(font.bold);
  qfont.setUnderline(font.underline);
  qfont.setStyleHint(font.name == "Times New Roman" ? QFont::Serif : QFont::SansSerif);
  return qfont;
}

QString WithoutAccessMarks(const std::string& caption) {
  QString shown;
  const QString text = QString::fromStdString(caption);
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace forms::look
