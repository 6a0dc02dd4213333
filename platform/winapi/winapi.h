// SPDX-License-Identifier: MIT
// The Windows API functions the game calls, with the same names, arguments
// and results: written for Linux, or passed to the real API on Windows.
#pragma once

#include <cstdint>

namespace win {

using HDC = std::uint32_t;
using HBITMAP = std::uint32_t;
using HGDIOBJ = std::uint32_t;
using HANDLE = std::uint32_t;
using HKEY = std::uint32_t;
using HWND = std::uint32_t;
using HINSTANCE = std::uint32_t;
using BOOL = std::int32_t;
using LONG = std::int32_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using BYTE = std::uint8_t;
using REGSAM = DWORD;
using COLORREF = std::uint32_t;  // 0x00BBGGRR

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

inline constexpr DWORD SRCCOPY = 0x00CC0020;   // S
inline constexpr DWORD SRCAND = 0x008800C6;    // S & D
inline constexpr DWORD SRCPAINT = 0x00EE0086;  // S | D

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT LR_LOADFROMFILE = 0x10;
inline constexpr UINT SND_ASYNC = 0x0001;
inline constexpr int SW_SHOWNORMAL = 1;

inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_MORE_DATA = 234;

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

inline constexpr int VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
                     VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
                     VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_F1 = 0x70,
                     VK_F2 = 0x71;

HDC CreateCompatibleDC(HDC hdc);  // 0: compatible with the screen
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
BOOL DeleteDC(HDC hdc);
BOOL DeleteObject(HGDIOBJ h);
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
HANDLE LoadImageA(HINSTANCE hInst, const char* name, UINT type, int cx, int cy, UINT fuLoad);
std::int16_t GetAsyncKeyState(int vKey);
DWORD timeGetTime();
BOOL sndPlaySoundA(const char* pszSound, UINT fuSound);
HINSTANCE ShellExecuteA(HWND hwnd, const char* op, const char* file, const char* params,
                        const char* dir, int showCmd);
LONG RegOpenKeyExA(HKEY hKey, const char* subKey, DWORD options, REGSAM desired, HKEY* result);
LONG RegQueryValueExA(HKEY hKey, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* cbData);
LONG RegCloseKey(HKEY hKey);
COLORREF GetPixel(HDC hdc, int x, int y);  // for tests; CLR_INVALID outside

// Beyond the Windows API: a sprite's two blits at one place, its mask with
// SRCAND and then its picture with SRCPAINT, each from its own DC, position
// and size. It draws exactly what the two BitBlt calls draw and is TRUE when
// both would be; the Linux GDI does both in one pass over the sprite's rows,
// on Windows it is the two calls.
struct BlitSource {
  HDC dc;
  int x, y;    // in the source
  int cx, cy;  // the extent, as BitBlt's
};
BOOL SpriteBlt(HDC hdc, int x, int y, const BlitSource& mask, const BlitSource& picture);

// Beyond the Windows API: a rumble of every connected gamepad that can, both
// motors at the strength given (0 to 65535). Pads without motors, or no pad
// at all, make it nothing.
void RumbleGamepads(std::uint16_t strength, std::uint32_t milliseconds);

// ---- Handles on Windows (x64)
// The game keeps every handle in 32 bits: GameState's surface and bitmap
// handles, the HKEY numbers the About box holds in a signed 32-bit value.
// On Windows these functions pass straight to gdi32, user32, winmm, shell32
// and advapi32 and convert at the call, keeping no table:
//  - GDI, window and registry handles have 32 significant bits on x64, so a
//    real handle is cut to its low 32 bits on the way out (whether Windows
//    gave it zero- or sign-extended), and a game value is sign-extended on
//    the way in. The predefined keys are sign-extended constants
//    (HKEY_LOCAL_MACHINE is 0x80000002 here, 0xFFFFFFFF80000002 there), so
//    the same rule gives their real value.
//  - A handle with significant bits above the low 32 is released again and
//    the call reports failure (a null handle), never a handle that names
//    something else.
//  - CreateCompatibleBitmap with a memory DC makes a bitmap in the screen's
//    colours, as the Linux layer does, not one in the monochrome of the
//    memory DC's 1 x 1 default bitmap; with any other DC it passes straight.
//  - HINSTANCE carries only 0 (no module: LoadImageA loads from files) and
//    ShellExecuteA's result number; a module handle is an address with no
//    32-bit form.
// <windows.h> makes the constant names above macros, and inside namespace
// win its macros' HKEY or HDC mean the 32-bit types: include this header
// before <windows.h>, and spell Windows' own values outside namespace win.

}  // namespace win
