// SPDX-License-Identifier: MIT
// The program's run: the hidden application window, the message pump that
// Run and DoEvents share, message boxes and the end.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/forms/forms_backend.h"
#include "platform/win32/forms/form_windows.h"
#include "platform/win32/forms/game_folder.h"
#include "platform/win32/forms/gamepad_pump.h"
#include "platform/win32/forms/key_ascii.h"

namespace forms {
namespace {

bool g_quit = false;  // WM_QUIT came, perhaps inside a DoEvents; Run stops at it
int g_quit_code = 0;

LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case internal::kCheckWindowsMessage:
      internal::CheckWindowsLeft();
      return 0;
    case internal::kSweepMessage:
      internal::Sweep();
      return 0;
    case WM_TIMER:
      // The core asks for one sweep at a time.
      if (wparam == internal::kSweepTimer) {
        ::KillTimer(hwnd, internal::kSweepTimer);
        internal::Sweep();
      }
      return 0;
    case WM_ACTIVATEAPP:
      internal::NoteProgramActive(wparam != FALSE);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // The system is shutting down or the user logs off: the windows go as
      // with Exit, so the converted background is deleted; the main window's
      // Unload ends the program.
      if (wparam) internal::UnloadEveryWindow();
      return 0;
    default:
      return ::DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

// The key preview: the window hears a character before the control with the
// focus does, and a handler that sets the code to 0 keeps it from the control.
bool PreviewKey(Form& form, MSG& message) {
  const auto ascii =
      keys::KeyAsciiOfChar(static_cast<wchar_t>(message.wParam), ::GetKeyState(VK_CONTROL) < 0);
  if (!ascii) return false;
  std::int16_t key_ascii = *ascii;
  Form* target = &form;
  internal::Dispatch(target, [target, &key_ascii] { FormEvents::KeyPress(*target, key_ascii); });
  if (key_ascii == 0) return true;
  message.wParam = static_cast<WPARAM>(static_cast<std::uint16_t>(key_ascii));
  return false;
}

bool IsPushButton(HWND control) {
  wchar_t type[16] = {};
  if (!::GetClassNameW(control, type, 16) || ::lstrcmpiW(type, L"BUTTON") != 0) return false;
  const auto kind = ::GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

// Enter presses the button with the focus, else the default button. The
// dialog manager does this only for the dialogs it runs itself, which move
// the default mark to the focused button; our windows are not those.
bool PressButtonForEnter(Form::Impl& impl, HWND root, const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN) return false;
  if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0) return false;
  HWND focus = ::GetFocus();
  HWND target =
      focus && ::IsChild(root, focus) && IsPushButton(focus) ? focus : impl.default_button;
  if (!target || !::IsWindowVisible(target) || !::IsWindowEnabled(target)) return false;
  ::SendMessageW(root, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(target), BN_CLICKED),
                 reinterpret_cast<LPARAM>(target));
  return true;
}

// The windows of the program other than the one a message box belongs to
// take no input while it is up, as with any modal box of the program.
class OtherWindowsDisabled {
 public:
  explicit OtherWindowsDisabled(HWND owner) {
    ::EnumThreadWindows(::GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
    std::erase(disabled_, owner);
    for (HWND window : disabled_) ::EnableWindow(window, FALSE);
  }
  ~OtherWindowsDisabled() {
    for (HWND window : disabled_) {
      if (::IsWindow(window)) ::EnableWindow(window, TRUE);
    }
  }
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

 private:
  static BOOL CALLBACK Collect(HWND window, LPARAM self) {
    if (internal::FormOfWindow(window) && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
      reinterpret_cast<OtherWindowsDisabled*>(self)->disabled_.push_back(window);
    }
    return TRUE;
  }
  std::vector<HWND> disabled_;
};

}  // namespace

namespace internal {

HINSTANCE Instance() { return ::GetModuleHandleW(nullptr); }

HWND ApplicationWindow() {
  static HWND window = [] {
    constexpr wchar_t kApplicationClass[] = L"KavrelApplication";
    native::RegisterWindowClass(kApplicationClass, ApplicationProc);
    // Never shown: it owns the windows that have no task-bar button.
    return ::CreateWindowExW(0, kApplicationClass, native::Widen(AppTitle()).c_str(), WS_OVERLAPPED,
                             0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr);
  }();
  return window;
}

void ProcessMessage(MSG& message) {
  HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (Form* form = FormOfWindow(root); form && !Ending()) {
    Form::Impl& impl = form->impl();
    if (OfferPauseKey(*form, message)) return;
    if (OfferViewKey(*form, message)) return;
    // Shortcuts belong to their window: keys reach only the active one.
    if (impl.accelerators && ::TranslateAcceleratorW(root, impl.accelerators, &message)) return;
    if (message.message == WM_CHAR && impl.props.key_preview && PreviewKey(*form, message)) {
      return;
    }
    if (impl.has_buttons && PressButtonForEnter(impl, root, message)) return;
    if (impl.has_buttons && ::IsDialogMessageW(root, &message)) return;
  }
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

void CheckWindowsLeft() {
  bool any = false;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM found) -> BOOL {
        if (FormOfWindow(window) && ::IsWindowVisible(window)) {
          *reinterpret_cast<bool*>(found) = true;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&any));
  if (!any) ::PostQuitMessage(0);
}

}  // namespace internal

int Run(int argc, char** argv, std::string_view app_title, const std::function<void()>& start) {
  (void)argc;
  (void)argv;
  internal::SetAppTitle(app_title);
  ::SetWindowTextW(internal::ApplicationWindow(), native::Widen(app_title).c_str());
  internal::StartGamepadPump();
  g_quit = false;
  std::optional<int> refused;
  internal::Dispatch(nullptr, [&refused] { refused = internal::TakeGameFolder(); });
  if (refused) return *refused;
  internal::Dispatch(nullptr, start);
  // A start that showed no window leaves nothing to wait for.
  internal::QuitIfNoWindowLeft();
  MSG message{};
  while (!g_quit) {
    // The frame loop, run from a handler, looks at the pads itself.
    internal::LookAtGamepadsOnTimer();
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      g_quit_code = static_cast<int>(message.wParam);
      break;
    }
    internal::ProcessMessage(message);
  }
  internal::DestroyAllForms();
  return g_quit_code;
}

void DoEvents() {
  MSG message{};
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The end of Run's loop, asked for inside a handler: Run sees it when
      // control comes back there; the events go on meanwhile.
      g_quit = true;
      g_quit_code = static_cast<int>(message.wParam);
      continue;
    }
    internal::ProcessMessage(message);
  }
}

void MsgBox(std::string_view prompt, std::string_view caption) {
  const std::string title = caption.empty() ? AppTitle() : std::string(caption);
  // Owned by the active window, so that the focus goes back there and not
  // to another window of the program, which would raise its Activate.
  HWND owner = ::GetActiveWindow();
  if (!internal::FormOfWindow(owner)) owner = nullptr;
  const OtherWindowsDisabled modal(owner);
  ::MessageBoxW(owner, native::Widen(prompt).c_str(), native::Widen(title).c_str(),
                MB_OK | (owner ? MB_APPLMODAL : MB_TASKMODAL) | MB_SETFOREGROUND);
}

}  // namespace forms
