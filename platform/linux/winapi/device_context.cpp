// SPDX-License-Identifier: MIT
// Device contexts and bitmaps: making, selecting, deleting, reading back.
#include <new>

#include "platform/linux/winapi/gdi_objects.h"
#include "platform/linux/winapi/handle_table.h"

namespace win {
namespace {

HandleTable<GdiObject>& Objects() {
  static HandleTable<GdiObject> table;
  return table;
}

template <typename T>
T* Find(std::uint32_t handle) {
  GdiObject* object = Objects().Find(handle);
  return object ? std::get_if<T>(object) : nullptr;
}

bool IsWindowDC(const DeviceContext& dc) { return dc.surface != nullptr; }

COLORREF ToColorRef(std::uint32_t pixel) {
  return (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
}

}  // namespace

Bitmap* FindBitmap(HGDIOBJ handle) { return Find<Bitmap>(handle); }
DeviceContext* FindDeviceContext(HDC handle) { return Find<DeviceContext>(handle); }

HBITMAP AdoptBitmap(Bitmap bitmap) {
  try {
    return Objects().Add(std::move(bitmap));
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

HBITMAP MakeBitmap(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return 0;
  try {
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return AdoptBitmap(std::move(bitmap));
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

PixelView PixelsOf(const DeviceContext& dc) {
  if (IsWindowDC(dc)) {
    return dc.surface->Pixels();
  }
  Bitmap* bitmap = FindBitmap(dc.bitmap);
  if (!bitmap) return {};
  return {bitmap->pixels.data(), bitmap->width, bitmap->height, bitmap->width};
}

PixelView PixelsOf(HDC handle) {
  const DeviceContext* dc = FindDeviceContext(handle);
  return dc ? PixelsOf(*dc) : PixelView{};
}

HDC CreateCompatibleDC(HDC hdc) {
  // Every DC here has the window's format, so "compatible" only asks that a
  // given DC be real; 0 stands for the screen.
  if (hdc != 0 && !FindDeviceContext(hdc)) return 0;
  const HBITMAP first = MakeBitmap(1, 1);
  if (first == 0) return 0;
  HDC made = 0;
  try {
    made = Objects().Add(DeviceContext{first, first, nullptr});
  } catch (const std::bad_alloc&) {
  }
  if (made == 0) {
    Objects().Remove(first);
    return 0;
  }
  Bitmap* bitmap = FindBitmap(first);
  bitmap->selected_into = made;
  bitmap->default_of = made;
  return made;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  if (!FindDeviceContext(hdc)) return 0;
  return MakeBitmap(cx, cy);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  DeviceContext* dc = FindDeviceContext(hdc);
  Bitmap* incoming = FindBitmap(h);
  // A bitmap lives in one memory DC at a time, as on Windows.
  if (!dc || IsWindowDC(*dc) || !incoming) return 0;
  if (incoming->selected_into != 0 && incoming->selected_into != hdc) return 0;
  const HBITMAP previous = dc->bitmap;
  if (Bitmap* outgoing = FindBitmap(previous)) outgoing->selected_into = 0;
  incoming->selected_into = hdc;
  dc->bitmap = h;
  return previous;
}

BOOL DeleteObject(HGDIOBJ h) {
  Bitmap* bitmap = FindBitmap(h);
  if (!bitmap || bitmap->selected_into != 0) return FALSE;
  // A DC's first bitmap goes with its DC, like the stock bitmap on Windows
  // that DeleteObject accepts and keeps.
  if (bitmap->default_of != 0 && FindDeviceContext(bitmap->default_of)) return TRUE;
  Objects().Remove(h);
  return TRUE;
}

BOOL DeleteDC(HDC hdc) {
  DeviceContext* dc = FindDeviceContext(hdc);
  if (!dc) return FALSE;
  const HBITMAP selected = dc->bitmap;
  const HBITMAP own = dc->default_bitmap;
  Objects().Remove(hdc);
  if (Bitmap* bitmap = FindBitmap(selected)) bitmap->selected_into = 0;
  if (Bitmap* first = FindBitmap(own)) {
    first->default_of = 0;
    // Selected elsewhere meanwhile: it stays, an ordinary bitmap from now on.
    if (first->selected_into == 0) Objects().Remove(own);
  }
  return TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  const PixelView view = PixelsOf(hdc);
  if (!view.Bounds().Contains(x, y)) return CLR_INVALID;
  return ToColorRef(*view.At(x, y));
}

HDC BindWindowSurface(WindowSurface& surface) {
  try {
    return Objects().Add(DeviceContext{0, 0, &surface});
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

void UnbindWindowSurface(HDC hdc) {
  DeviceContext* dc = FindDeviceContext(hdc);
  if (dc && IsWindowDC(*dc)) Objects().Remove(hdc);
}

}  // namespace win
