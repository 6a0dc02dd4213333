// SPDX-License-Identifier: MIT
// A form's client area: the background, the window's Picture at the top
// left, and the labels and lines that have no window of their own.
#include <algorithm>
#include <cstdlib>

#include "platform/win32/forms/form_windows.h"
#include "platform/win32/forms/look.h"

namespace forms::internal {
namespace {

void DrawPicture(HDC dc, const Picture& picture, int left, int top) {
  if (picture.IsEmpty()) return;
  const Picture::Impl& image = *picture.impl();
  const BITMAPINFO info = native::TopDownBitmapInfo(image.width, image.height);
  // In logical pixels: the mapping mode enlarges it by whole screen pixels.
  ::StretchDIBits(dc, left, top, image.width, image.height, 0, 0, image.width, image.height,
                  image.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void FillBox(HDC dc, const RECT& box, COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(dc, &box, brush);
  ::DeleteObject(brush);
}

RECT BoxOf(const Bounds& bounds) {
  return RECT{bounds.left, bounds.top, bounds.left + std::max(0, bounds.width),
              bounds.top + std::max(0, bounds.height)};
}

void DrawLabel(HDC dc, Control::Impl& label) {
  RECT box = BoxOf(label.bounds);
  if (label.back_color) FillBox(dc, box, look::ToColorRef(*label.back_color));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(
      dc, label.fore_color ? look::ToColorRef(*label.fore_color) : ::GetSysColor(COLOR_BTNTEXT));
  ::SelectObject(dc, look::FontFor(label.font, 1));
  ::DrawTextW(dc, label.text.c_str(), static_cast<int>(label.text.size()), &box,
              DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
}

// Like the desktop's line drawing, the last point is left out; a line of
// width w covers the rows (or columns) from its own one, extended by
// (w - 1) / 2 before it and the rest after.
void DrawLine(HDC dc, const LineProps& line) {
  const COLORREF color = look::ToColorRef(line.color);
  const int width = std::max(1, line.width);
  const int before = (width - 1) / 2;
  if (line.y1 == line.y2) {
    const int left = std::min(line.x1, line.x2);
    FillBox(
        dc,
        RECT{left, line.y1 - before, left + std::abs(line.x2 - line.x1), line.y1 - before + width},
        color);
  } else if (line.x1 == line.x2) {
    const int top = std::min(line.y1, line.y2);
    FillBox(
        dc,
        RECT{line.x1 - before, top, line.x1 - before + width, top + std::abs(line.y2 - line.y1)},
        color);
  } else {
    HPEN pen = ::CreatePen(PS_SOLID, width, color);
    HGDIOBJ old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, line.x1, line.y1, nullptr);
    ::LineTo(dc, line.x2, line.y2);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
  }
}

}  // namespace

void PaintClient(Form& form, HDC dc) {
  Form::Impl& impl = form.impl();
  RECT client{};
  ::GetClientRect(impl.hwnd, &client);
  const int saved = ::SaveDC(dc);
  RECT logical{0, 0, (client.right + impl.scale - 1) / impl.scale,
               (client.bottom + impl.scale - 1) / impl.scale};
  if (impl.full_screen) {
    // Black round the play area, in the screen's own pixels.
    ::SetMapMode(dc, MM_TEXT);
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    FillBox(dc, client, RGB(0, 0, 0));
    ::RestoreDC(dc, saved);
    ::SaveDC(dc);
    logical = RECT{0, 0, impl.props.client_width, impl.props.client_height};
    // The Picture may be larger than the play area; the border stays black.
    ::IntersectClipRect(dc, 0, 0, logical.right, logical.bottom);
  }
  FillBox(dc, logical, look::FormBackground(impl.props));
  DrawPicture(dc, impl.picture, 0, 0);
  for (Control::Impl* control : impl.painted) {
    if (!control->visible) continue;
    if (control->kind == Control::Impl::Kind::kLabel) DrawLabel(dc, *control);
    if (control->kind == Control::Impl::Kind::kLine) DrawLine(dc, control->line);
  }
  ::RestoreDC(dc, saved);
}

Control::Impl* LabelAt(Form& form, int x, int y) {
  const auto& painted = form.impl().painted;
  for (auto at = painted.rbegin(); at != painted.rend(); ++at) {
    Control::Impl* control = *at;
    if (control->kind != Control::Impl::Kind::kLabel || !control->visible) continue;
    const Bounds& b = control->bounds;
    if (x >= b.left && y >= b.top && x < b.left + b.width && y < b.top + b.height) return control;
  }
  return nullptr;
}

}  // namespace forms::internal
