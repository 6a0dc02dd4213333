// SPDX-License-Identifier: MIT
// P and Pause reaching one of the program's windows, and the program losing
// the focus to another program.
#include "platform/win32/forms/form_windows.h"

namespace forms {
namespace {

std::function<bool(Form&, PauseKey)>& PauseHandler() {
  static auto* handler = new std::function<bool(Form&, PauseKey)>;
  return *handler;
}

std::function<void()>& FocusLostHandler() {
  static auto* handler = new std::function<void()>;
  return *handler;
}

bool g_program_active = true;

}  // namespace

void OnPauseKey(std::function<bool(Form& window, PauseKey key)> handler) {
  PauseHandler() = std::move(handler);
}

void OnFocusLost(std::function<void()> handler) { FocusLostHandler() = std::move(handler); }

namespace internal {

bool OfferPauseKey(Form& form, const MSG& message) {
  if (message.message != WM_KEYDOWN || !PauseHandler()) return false;
  // Held down, a key comes again and again; only its first press counts.
  if (message.lParam & (1 << 30)) return false;
  // Alt+P is a menu's access key (and comes as a system key anyway);
  // Ctrl+Pause is Break.
  if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0 || ::GetKeyState(VK_LWIN) < 0 ||
      ::GetKeyState(VK_RWIN) < 0) {
    return false;
  }
  PauseKey key;
  if (message.wParam == 'P') {
    key = PauseKey::kP;
  } else if (message.wParam == VK_PAUSE) {
    key = PauseKey::kPause;
  } else {
    return false;
  }
  bool used = false;
  const auto handler = PauseHandler();  // the handler may replace itself
  Form* target = &form;
  Dispatch(target, [&] { used = handler(*target, key); });
  return used;
}

void NoteProgramActive(bool active) {
  // Every top-level window of the program hears of the change; one call
  // for all of them. A move between the program's own windows is none.
  if (active == g_program_active) return;
  g_program_active = active;
  if (active || !FocusLostHandler()) return;
  const auto handler = FocusLostHandler();
  Dispatch(nullptr, handler);
}

}  // namespace internal
}  // namespace forms
