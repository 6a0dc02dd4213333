// SPDX-License-Identifier: MIT
// Colours and fonts of the forms, as the desktop shows them.
#pragma once

#include <QColor>
#include <QFont>

#include "platform/forms/forms.h"

namespace forms::look {

// The classic desktop colours, so that a window looks the same on every
// theme and a test can read its pixels.
QColor ToQColor(const Color& color);
inline constexpr QRgb kButtonFace = 0xFFD4D0C8;  // (212, 208, 200)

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
