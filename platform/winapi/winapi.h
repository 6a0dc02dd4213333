// SPDX-License-Identifier: MIT
// The Windows API functions the game calls, written for Linux with the same
// names, arguments and results. The Windows build includes the real API instead.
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
                     VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
                     VK_F1 = 0x70, VK_F2 = 0x71;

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
LONG RegQueryValueExA(HKEY hKey, const char* valueName, DWORD* reserved, DWORD* type,
                      BYTE* data, DWORD* cbData);
LONG RegCloseKey(HKEY hKey);
COLORREF GetPixel(HDC hdc, int x, int y);  // for tests; CLR_INVALID outside

// Beyond the Windows API: a rumble of every connected gamepad that can, both
// motors at the strength given (0 to 65535). Pads without motors, or no pad
// at all, make it nothing.
void RumbleGamepads(std::uint16_t strength, std::uint32_t milliseconds);

}  // namespace win
