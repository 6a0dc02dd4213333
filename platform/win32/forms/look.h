// SPDX-License-Identifier: MIT
// Colours, fonts and the screen scale of the forms, as Windows shows them.
#pragma once

#include "platform/win32/forms/native.h"

namespace forms::look {

// System colours are the desktop's own, as the window tables name them.
COLORREF ToColorRef(const Color& color);
COLORREF FormBackground(const FormProps& props);

// A font for drawing at the given number of screen pixels per logical pixel.
// "MS Sans Serif" and "Times New Roman" become the nearest fonts installed;
// sizes are points at 96 dots per inch. Made once and kept for the run.
HFONT FontFor(const Font& font, int scale);
int PixelHeightFor(double points);

// Screen pixels per logical pixel: the dots per inch over 96, rounded to a
// whole number and at least 1, so the play area is enlarged by whole pixels
// and never smeared.
int ScaleForDpi(unsigned dpi);
int ScaleOfWindow(HWND hwnd);  // nullptr: the primary screen's
unsigned DpiOfWindow(HWND hwnd);

// A caption with "&" access keys as a label shows it: the marks dropped,
// "&&" one ampersand.
std::wstring WithoutAccessMarks(std::string_view caption);

}  // namespace forms::look
