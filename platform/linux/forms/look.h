// SPDX-License-Identifier: MIT
// Colours and fonts of the forms, as the desktop shows them.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>

#include "platform/forms/forms.h"

namespace forms::look {

// The classic desktop colours, so that a window looks the same on every
// theme and a test can read its pixels.
QColor ToQColor(const Color& color);
inline constexpr QRgb kButtonFace = 0xFFD4D0C8;  // (212, 208, 200)
inline constexpr QRgb kButtonLight = 0xFFD4D0C8;
inline constexpr QRgb kButtonHighlight = 0xFFFFFFFF;
inline constexpr QRgb kButtonShadow = 0xFF808080;
inline constexpr QRgb kButtonDarkShadow = 0xFF404040;

// The thin raised frame of a dialog without a title bar: light, then white
// along the top and left, dark grey, then grey along the bottom and right,
// and one line of button face inside. It lies in the outer pixels of rect.
inline constexpr int kDialogFrameWidth = 3;
void PaintDialogFrame(QPainter& painter, const QRect& rect);

// "MS Sans Serif" and "Times New Roman" become the nearest fonts on Linux;
// the size is set in pixels at 96 dots per inch, whatever the X server's
// own resolution says.
QFont ToQFont(const Font& font);
QString FamilyFor(const std::string& name);
int PixelSizeFor(double points);

// A caption with "&" access keys, as a label shows it: the marks dropped,
// "&&" one ampersand.
QString WithoutAccessMarks(const std::string& caption);

QString FromUtf8(std::string_view text);

}  // namespace forms::look
