// SPDX-License-Identifier: MIT
#include "platform/win32/forms/look.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace forms::look {
namespace {

// Turns the colours, fonts, resolution and captions of the forms into what GDI draws with. A font
// request is answered from a map kept for the run; only a miss picks a family, asking Windows
// which are installed, and creates the handle. The scale comes from a window's dots per inch and
// multiplies the font height. The map has no lock, so fonts must not be asked for on two threads
// at once.
int SystemIndex(SystemColor which) {
  switch (which) {
    case SystemColor::kActiveBorder:
      return COLOR_ACTIVEBORDER;
    case SystemColor::kMenuText:
      return COLOR_MENUTEXT;
    case SystemColor::kButtonFace:
      return COLOR_BTNFACE;
    case SystemColor::kWindowText:
      return COLOR_WINDOWTEXT;
    case SystemColor::kWindow:
      return COLOR_WINDOW;
  }
  return COLOR_WINDOWTEXT;
}

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Zero ends the enumeration, as one match settles the question.
  return 0;
}

bool FamilyInstalled(const wchar_t* family) {
  LOGFONTW wanted{};
  // With this character set the family is found whichever sets it covers.
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy_s(wanted.lfFaceName, LF_FACESIZE, family, _TRUNCATE);
  bool found = false;
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, screen);
  return found;
}

// The old bitmap "MS Sans Serif" has a few sizes only and looks ragged when
// enlarged; its TrueType successor has the same widths.
std::wstring FamilyFor(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::vector<const wchar_t*> choices;
  if (lower.empty() || lower == "ms sans serif" || lower == "microsoft sans serif") {
    choices = {L"Microsoft Sans Serif", L"MS Sans Serif", L"Tahoma", L"Liberation Sans"};
  } else if (lower == "times new roman") {
    choices = {L"Times New Roman", L"Liberation Serif", L"DejaVu Serif"};
  }
  for (const wchar_t* family : choices) {
    if (FamilyInstalled(family)) return family;
  }
  // Also reached when no listed family is installed; the font mapper then picks a substitute.
  return native::Widen(name);
}

}  // namespace

COLORREF ToColorRef(const Color& color) {
  if (color.is_system()) return ::GetSysColor(SystemIndex(color.system()));
  return RGB(color.red(), color.green(), color.blue());
}

COLORREF FormBackground(const FormProps& props) {
  return props.back_color ? ToColorRef(*props.back_color) : ::GetSysColor(COLOR_BTNFACE);
}

int PixelHeightFor(double points) {
  // 8.25 points give 11 pixels. A height of 0 would mean a default size to CreateFontW, hence the
  // minimum of 1.
  return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

HFONT FontFor(const Font& font, int scale) {
  using Key = std::tuple<std::string, long, bool, bool, int>;
  // The handles are shared by all callers, so none may delete one.
  static auto* made = new std::map<Key, HFONT>;
  // Points are compared in whole hundredths, 8.25 as 825, not as floating-point values.
  const Key key{font.name, std::lround(font.points * 100), font.bold, font.underline, scale};
  if (const auto found = made->find(key); found != made->end()) return found->second;
  const std::wstring family = FamilyFor(font.name);
  // A negative height measures the characters without their internal leading. Scaling follows the
  // rounding: 8.25 points at scale 2 give -22, exactly twice 11.
  HFONT handle = ::CreateFontW(
      -PixelHeightFor(font.points) * scale, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
      font.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family.c_str());
  // The stock font is kept under the key too, so a failed creation is not tried again.
  if (!handle) handle = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  made->emplace(key, handle);
  return handle;
}

// 143 dots per inch give 1, 144 give 2.
int ScaleForDpi(unsigned dpi) { return std::max(1, static_cast<int>((dpi + 48) / 96)); }

unsigned DpiOfWindow(HWND hwnd) {
  // Present from Windows 10 on; older systems have one resolution for all.
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto for_window = reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (hwnd && for_window) {
    // Zero means an invalid window, and the screen's resolution serves instead.
    if (const UINT dpi = for_window(hwnd)) return dpi;
  }
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<unsigned>(dpi) : 96u;
}

int ScaleOfWindow(HWND hwnd) { return ScaleForDpi(DpiOfWindow(hwnd)); }

std::wstring WithoutAccessMarks(std::string_view caption) {
  const std::wstring text = native::Widen(caption);
  std::wstring shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skipping to the next character keeps the second of "&&"; a lone "&" at the end stays.
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

}  // namespace forms::look
