// SPDX-License-Identifier: MIT
// How large a window of fixed size shows: a whole-number zoom of its client
// area, or the whole monitor. The mapping mode of the window's own device
// context does the enlarging; this part sizes and places the window round it.
// Fullscreen is the borderless window over the monitor, as games do it on
// Windows, with no change of display mode.
#include <algorithm>

#include "platform/forms/forms_backend.h"
#include "platform/win32/forms/form_windows.h"
#include "platform/win32/forms/key_ascii.h"

namespace forms {
namespace {

constexpr LONG_PTR kFrameStyles =
    WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_BORDER;
constexpr LONG_PTR kFrameExStyles =
    WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;

bool Zoomable(const Form::Impl& impl) {
  return impl.hwnd && impl.props.border != BorderStyle::kSizable;
}

MONITORINFO MonitorOf(HWND hwnd) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  ::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &info);
  return info;
}

}  // namespace

namespace internal {

void FitPlayToClient(Form& form) {
  Form::Impl& impl = form.impl();
  RECT client{};
  ::GetClientRect(impl.hwnd, &client);
  const int width = std::max(1, impl.props.client_width);
  const int height = std::max(1, impl.props.client_height);
  const int scale = std::max(1, std::min<int>(client.right / width, client.bottom / height));
  impl.origin = POINT{(client.right - width * scale) / 2, (client.bottom - height * scale) / 2};
  impl.scale = 0;  // the mapping is set afresh even at the same scale
  Rescale(form, scale);
}

bool OfferViewKey(Form& form, const MSG& message) {
  Form::Impl& impl = form.impl();
  if (!impl.on_view_key || (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)) {
    return false;
  }
  const std::optional<ViewKey> key =
      ViewKeyOf({keys::ViewCapOf(static_cast<unsigned>(message.wParam)),
                 ::GetKeyState(VK_CONTROL) < 0, (message.lParam & (LPARAM{1} << 29)) != 0,
                 ::GetKeyState(VK_LWIN) < 0 || ::GetKeyState(VK_RWIN) < 0,
                 (message.lParam & (LPARAM{1} << 30)) != 0});
  if (!key) return false;
  const auto handler = impl.on_view_key;  // the handler may replace itself
  Form* target = &form;
  Dispatch(target, [&] { handler(*key); });
  // The system's window procedure notes an Alt pressed alone and opens the
  // menu bar when it is let go. It must see the key that went with Alt, or
  // Alt+Enter leaves the menu bar holding the keyboard.
  if (message.message == WM_SYSKEYDOWN && ::IsWindow(message.hwnd)) {
    ::DefWindowProcW(message.hwnd, message.message, message.wParam, message.lParam);
  }
  return true;
}

}  // namespace internal

int Zoom(Form& form) { return form.impl().zoom; }

namespace internal {

bool CanZoom(Form& form) { return Zoomable(form.impl()); }

bool FitsScreenAt(Form& form, int zoom) {
  Form::Impl& impl = form.impl();
  const RECT work = MonitorOf(impl.hwnd).rcWork;
  // In fullscreen the window is measured as it will come back.
  const auto style = static_cast<DWORD>(
      impl.full_screen ? impl.normal_style : ::GetWindowLongPtrW(impl.hwnd, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(
      impl.full_screen ? impl.normal_ex_style : ::GetWindowLongPtrW(impl.hwnd, GWL_EXSTYLE));
  const bool menu = ::GetMenu(impl.hwnd) != nullptr;
  const int scale = impl.screen_scale * zoom;
  RECT outer{0, 0, impl.props.client_width * scale, impl.props.client_height * scale};
  ::AdjustWindowRectEx(&outer, style, menu, ex_style);
  return outer.right - outer.left <= work.right - work.left &&
         outer.bottom - outer.top <= work.bottom - work.top;
}

void ApplyZoom(Form& form, int zoom) {
  Form::Impl& impl = form.impl();
  impl.zoom = zoom;
  Rescale(form, impl.screen_scale * impl.zoom);
  if (impl.placed) CentreOnScreen(impl);
}

}  // namespace internal

bool FullScreen(Form& form) { return form.impl().full_screen; }

void SetFullScreen(Form& form, bool full_screen) {
  Form::Impl& impl = form.impl();
  if (!Zoomable(impl) || full_screen == impl.full_screen) return;
  if (full_screen) {
    impl.normal_style = ::GetWindowLongPtrW(impl.hwnd, GWL_STYLE);
    impl.normal_ex_style = ::GetWindowLongPtrW(impl.hwnd, GWL_EXSTYLE);
    ::GetWindowRect(impl.hwnd, &impl.normal_rect);
    ::SetWindowLongPtrW(impl.hwnd, GWL_STYLE, (impl.normal_style & ~kFrameStyles) | WS_POPUP);
    ::SetWindowLongPtrW(impl.hwnd, GWL_EXSTYLE, impl.normal_ex_style & ~kFrameExStyles);
    const RECT monitor = MonitorOf(impl.hwnd).rcMonitor;
    ::SetWindowPos(impl.hwnd, HWND_TOP, monitor.left, monitor.top, monitor.right - monitor.left,
                   monitor.bottom - monitor.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    // Fullscreen from here on, so the play area is fitted once, here, and not
    // also by the WM_SIZE of the move above.
    impl.full_screen = true;
    internal::FitPlayToClient(form);
    return;
  }
  impl.full_screen = false;
  // Off the whole monitor first, still without a frame: a window that
  // covers it is one Wine and window managers keep in their fullscreen state.
  const RECT& was = impl.normal_rect;
  const UINT quiet = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  ::SetWindowPos(impl.hwnd, nullptr, was.left, was.top, was.right - was.left, was.bottom - was.top,
                 quiet);
  ::SetWindowLongPtrW(impl.hwnd, GWL_STYLE, impl.normal_style);
  ::SetWindowLongPtrW(impl.hwnd, GWL_EXSTYLE, impl.normal_ex_style);
  ::SetWindowPos(impl.hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | quiet);
  impl.origin = POINT{0, 0};
  impl.scale = 0;  // the mapping and the size are set afresh
  internal::Rescale(form, impl.screen_scale * impl.zoom);  // repaints the whole client too
  ::SetWindowPos(impl.hwnd, nullptr, was.left, was.top, 0, 0, SWP_NOSIZE | quiet);
}

void OnViewKey(Form& form, std::function<void(ViewKey key)> handler) {
  form.impl().on_view_key = std::move(handler);
}

}  // namespace forms
