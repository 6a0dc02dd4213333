// SPDX-License-Identifier: MIT
// The Windows headers, taken in one place with the settings every file of the
// Windows forms runtime needs. forms.h goes first: the Windows headers define
// TRUE, VK_LEFT and HKEY_LOCAL_MACHINE as macros, which would otherwise
// rewrite the declarations of our own API layer. Beside them, the Windows
// structures that several parts of the runtime fill alike.
#pragma once

#include "platform/forms/forms.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif

#include <windows.h>

#include <string>
#include <string_view>

namespace forms::native {

// UTF-8 in our strings, UTF-16 at every call of the Windows API. Bytes that
// are not UTF-8 become U+FFFD rather than being dropped.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The header of a 32-bit picture stored top row first, as a Picture keeps
// its pixels (0x00RRGGBB, no padding).
inline BITMAPINFO TopDownBitmapInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// Registers a window class of the program's own, with the arrow cursor;
// false when Windows refuses it.
inline bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure, UINT style = 0) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof(type);
  type.style = style;
  type.lpfnWndProc = procedure;
  type.hInstance = ::GetModuleHandleW(nullptr);
  type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  type.lpszClassName = name;
  return ::RegisterClassExW(&type) != 0;
}

}  // namespace forms::native
