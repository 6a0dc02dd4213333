// SPDX-License-Identifier: MIT
// A window's caption while the program runs, for a game that says in the
// title bar that it stands paused.
#include "platform/win32/forms/form_windows.h"

namespace forms {

std::string Caption(Form& form) {
  HWND hwnd = form.impl().hwnd;
  if (!hwnd) return form.impl().props.caption;
  const int length = ::GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
  const int got = ::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(0, got)));
  return native::Narrow(text);
}

void SetCaption(Form& form, std::string_view caption) {
  if (HWND hwnd = form.impl().hwnd) ::SetWindowTextW(hwnd, native::Widen(caption).c_str());
}

}  // namespace forms
