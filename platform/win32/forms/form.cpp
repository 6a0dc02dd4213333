// SPDX-License-Identifier: MIT
// Windows: the frame and its styles, placement, menus and shortcuts,
// activation and closing.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/win32/forms/form_windows.h"
#include "platform/win32/forms/key_ascii.h"
#include "platform/win32/forms/look.h"
#include "platform/win32/forms/window_styles.h"
#include "platform/win32/winapi/handles.h"

namespace forms {
namespace {

constexpr wchar_t kFormClass[] = L"KavrelForm";

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

void RegisterFormClass() {
  // Its own device context for the whole life of the window: the game keeps
  // it as the window's hDC and blits on it between repaints.
  static const bool registered = native::RegisterWindowClass(kFormClass, FormProc, CS_OWNDC);
  (void)registered;
}

// The icon is a plain 24-bit picture: every pixel of it is opaque.
HICON IconOf(const Picture& picture) {
  if (picture.IsEmpty()) return nullptr;
  const Picture::Impl& image = *picture.impl();
  const BITMAPINFO info = native::TopDownBitmapInfo(image.width, image.height);
  void* bits = nullptr;
  HBITMAP color = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!color) return nullptr;
  auto* out = static_cast<std::uint32_t*>(bits);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) out[i] = image.pixels[i] | 0xFF000000u;
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>((image.width + 15) / 16 * 2) *
                                        static_cast<std::size_t>(image.height));
  HBITMAP mask = ::CreateBitmap(image.width, image.height, 1, 1, zeros.data());
  ICONINFO parts{};
  parts.fIcon = TRUE;
  parts.hbmMask = mask;
  parts.hbmColor = color;
  HICON icon = ::CreateIconIndirect(&parts);
  ::DeleteObject(mask);
  ::DeleteObject(color);
  return icon;
}

// The program's icon group (platform/win32/packaging/program.rc.in) is the
// window picture icon.bmp drawn in every size of the icon set.
constexpr wchar_t kIconSetGroup[] = L"KAVREL";
constexpr std::string_view kIconSetPicture = "icon.bmp";

bool IsIconSetPicture(std::string_view name) {
  return std::equal(
      name.begin(), name.end(), kIconSetPicture.begin(), kIconSetPicture.end(),
      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The title bar's and the task bar's icons of a window whose icon is
// PICTURE_NAME: for the icon set's picture, the set's sizes nearest to what
// the window's resolution asks for, so they are sharp at any scale; else the
// picture itself for both, decoded only then.
void SetWindowIcons(Form::Impl& impl, std::string_view picture_name) {
  if (IsIconSetPicture(picture_name)) {
    const int dpi = static_cast<int>(look::DpiOfWindow(impl.hwnd));
    impl.icon = static_cast<HICON>(::LoadImageW(internal::Instance(), kIconSetGroup, IMAGE_ICON,
                                                ::MulDiv(32, dpi, 96), ::MulDiv(32, dpi, 96), 0));
    impl.small_icon =
        static_cast<HICON>(::LoadImageW(internal::Instance(), kIconSetGroup, IMAGE_ICON,
                                        ::MulDiv(16, dpi, 96), ::MulDiv(16, dpi, 96), 0));
  }
  if (!impl.icon || !impl.small_icon) {
    if (impl.icon) ::DestroyIcon(impl.icon);
    if (impl.small_icon) ::DestroyIcon(impl.small_icon);
    impl.icon = IconOf(LoadResPicture(picture_name));
    impl.small_icon = nullptr;
  }
  ::SendMessageW(impl.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(impl.icon));
  ::SendMessageW(impl.hwnd, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(impl.small_icon ? impl.small_icon : impl.icon));
}

void RunMenuCommand(Form& form, UINT id) {
  Form::Impl& impl = form.impl();
  if (id < kFirstMenuCommand || id - kFirstMenuCommand >= impl.commands.size()) return;
  // Copied: the handler may unload the window and with it this list.
  const Form::Impl::MenuCommand command = impl.commands[id - kFirstMenuCommand];
  Form* target = &form;
  internal::Dispatch(target, [&command] {
    if (command.handler) command.handler(command.index);
  });
}

Control::Impl* ControlOf(HWND control) {
  return control ? reinterpret_cast<Control::Impl*>(::GetWindowLongPtrW(control, GWLP_USERDATA))
                 : nullptr;
}

void OnCommand(Form& form, WPARAM wparam, LPARAM lparam) {
  const UINT id = LOWORD(wparam);
  const auto from = reinterpret_cast<HWND>(lparam);
  if (from) {
    if (HIWORD(wparam) != BN_CLICKED) return;
    if (Control::Impl* control = ControlOf(from); control && control->form == &form) {
      control->Fire();
    }
    return;
  }
  RunMenuCommand(form, id);
}

// A press and a release of the left button on the same thing make a click:
// a label, or the bare client area.
void OnButtonDown(Form& form, LPARAM lparam) {
  Form::Impl& impl = form.impl();
  const int x = (static_cast<short>(LOWORD(lparam)) - impl.origin.x) / impl.scale;
  const int y = (static_cast<short>(HIWORD(lparam)) - impl.origin.y) / impl.scale;
  impl.pressed = internal::LabelAt(form, x, y);
  impl.pressed_client = impl.pressed == nullptr;
  ::SetCapture(impl.hwnd);
}

void OnButtonUp(Form& form, LPARAM lparam) {
  Form::Impl& impl = form.impl();
  if (::GetCapture() == impl.hwnd) ::ReleaseCapture();
  const int x = (static_cast<short>(LOWORD(lparam)) - impl.origin.x) / impl.scale;
  const int y = (static_cast<short>(HIWORD(lparam)) - impl.origin.y) / impl.scale;
  Control::Impl* pressed = impl.pressed;
  const bool pressed_client = impl.pressed_client;
  impl.pressed = nullptr;
  impl.pressed_client = false;
  RECT client{};
  ::GetClientRect(impl.hwnd, &client);
  const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
  if (!::PtInRect(&client, at)) return;
  Control::Impl* released = internal::LabelAt(form, x, y);
  if (pressed && released == pressed) {
    pressed->Fire();
  } else if (pressed_client && !released) {
    Form* target = &form;
    internal::Dispatch(target, [target] { FormEvents::Click(*target); });
  }
}

void OnActivate(Form& form, WPARAM wparam) {
  Form::Impl& impl = form.impl();
  if (LOWORD(wparam) == WA_INACTIVE) {
    // Coming back, the focus returns to the control that had it.
    HWND focus = ::GetFocus();
    if (focus && ::IsChild(impl.hwnd, focus)) impl.focus = focus;
    return;
  }
  if (impl.focus && ::IsWindow(impl.focus) && ::IsWindowVisible(impl.focus)) {
    ::SetFocus(impl.focus);
  }
  internal::NoteActivated(form);
}

void OnChar(Form& form, WPARAM wparam) {
  // With key preview the pump has raised KeyPress already; without it the
  // window hears only the characters typed while it has the focus itself.
  Form::Impl& impl = form.impl();
  if (impl.props.key_preview || ::GetFocus() != impl.hwnd) return;
  const auto ascii =
      keys::KeyAsciiOfChar(static_cast<wchar_t>(wparam), ::GetKeyState(VK_CONTROL) < 0);
  if (!ascii) return;
  std::int16_t key_ascii = *ascii;
  Form* target = &form;
  internal::Dispatch(target, [target, &key_ascii] { FormEvents::KeyPress(*target, key_ascii); });
}

LRESULT ControlColor(HDC dc, HWND control) {
  Control::Impl* impl = ControlOf(control);
  if (!impl || impl->kind != Control::Impl::Kind::kTextBox) return 0;
  ::SetTextColor(
      dc, impl->fore_color ? look::ToColorRef(*impl->fore_color) : ::GetSysColor(COLOR_WINDOWTEXT));
  ::SetBkColor(
      dc, impl->back_color ? look::ToColorRef(*impl->back_color) : ::GetSysColor(COLOR_WINDOW));
  return reinterpret_cast<LRESULT>(impl->back_brush);
}

void RescaleWindow(Form& form, int scale) {
  Form::Impl& impl = form.impl();
  if (scale == impl.scale) return;
  impl.scale = scale;
  internal::ApplyScale(impl);
  ::EnumChildWindows(
      impl.hwnd,
      [](HWND child, LPARAM to) -> BOOL {
        const int s = static_cast<int>(to);
        if (Control::Impl* control = ControlOf(child)) {
          const Bounds& b = control->bounds;
          ::SetWindowPos(child, nullptr, b.left * s, b.top * s, b.width * s, b.height * s,
                         SWP_NOZORDER | SWP_NOACTIVATE);
          ::SendMessageW(child, WM_SETFONT,
                         reinterpret_cast<WPARAM>(look::FontFor(control->font, s)), TRUE);
        }
        return TRUE;
      },
      static_cast<LPARAM>(scale));
  if (!impl.full_screen) internal::FitClient(impl);
  ::InvalidateRect(impl.hwnd, nullptr, FALSE);
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  Form* form = internal::FormOfWindow(hwnd);
  if (!form || internal::Ending()) return ::DefWindowProcW(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint fills the background itself
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = ::BeginPaint(hwnd, &paint);
      internal::PaintClient(*form, dc);
      ::EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ACTIVATE: {
      const LRESULT result = ::DefWindowProcW(hwnd, message, wparam, lparam);
      OnActivate(*form, wparam);
      return result;
    }
    case WM_CLOSE:
      // The close button, the system menu's Close and Alt+F4 unload the
      // window; it goes (or stays) by the Unload handler's word.
      internal::Dispatch(form, [form] { Unload(*form); });
      return 0;
    case WM_COMMAND:
      OnCommand(*form, wparam, lparam);
      return 0;
    case DM_GETDEFID: {
      const HWND button = form->impl().default_button;
      return button ? MAKELRESULT(::GetDlgCtrlID(button), DC_HASDEFID) : 0;
    }
    case WM_LBUTTONDOWN:
      OnButtonDown(*form, lparam);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(*form, lparam);
      return 0;
    case WM_CHAR:
      OnChar(*form, wparam);
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      if (const LRESULT brush =
              ControlColor(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam))) {
        return brush;
      }
      break;
    case WM_ACTIVATEAPP:
      internal::NoteProgramActive(wparam != FALSE);
      break;
    case WM_DPICHANGED:
      form->impl().screen_scale = look::ScaleForDpi(HIWORD(wparam));
      if (form->impl().full_screen) {
        internal::FitPlayToClient(*form);
      } else {
        internal::Rescale(*form, form->impl().screen_scale * form->impl().zoom);
      }
      return 0;
    case WM_SIZE:
      if (form->impl().full_screen) internal::FitPlayToClient(*form);
      break;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

// ---------------------------------------------------------------- Impl

void Form::Impl::AddTabStop(int index, HWND control) {
  const auto at = std::upper_bound(tab_stops.begin(), tab_stops.end(), index,
                                   [](int i, const TabStop& stop) { return i < stop.index; });
  tab_stops.insert(at, TabStop{index, control});
  // The tab order is the order of the child windows, first on top.
  HWND previous = HWND_TOP;
  for (const TabStop& stop : tab_stops) {
    ::SetWindowPos(stop.hwnd, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = stop.hwnd;
  }
}

HWND Form::Impl::FirstTabStop() const {
  for (const TabStop& stop : tab_stops) {
    const auto style = ::GetWindowLongPtrW(stop.hwnd, GWL_STYLE);
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return stop.hwnd;
  }
  return nullptr;
}

Form::Impl::~Impl() {
  if (hwnd) {
    // Detached first: nothing the window hears while it goes reaches a
    // form that is being destroyed.
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd);  // takes its menu along
  }
  if (accelerators) ::DestroyAcceleratorTable(accelerators);
  if (icon) ::DestroyIcon(icon);
  if (small_icon) ::DestroyIcon(small_icon);
}

namespace internal {

// Logical pixels to the screen's: the mapping mode of the window's own
// device context enlarges whatever is drawn on it by the window's scale, so
// a 300 x 330 blit covers the play area on every screen, pixel for pixel.
void ApplyScale(Form::Impl& impl) {
  if (!impl.dc) return;
  ::SetMapMode(impl.dc, MM_ANISOTROPIC);
  ::SetWindowExtEx(impl.dc, 1, 1, nullptr);
  ::SetViewportExtEx(impl.dc, impl.scale, impl.scale, nullptr);
  ::SetViewportOrgEx(impl.dc, impl.origin.x, impl.origin.y, nullptr);
  ::SetStretchBltMode(impl.dc, COLORONCOLOR);
}

// The outer size that gives the wanted client size, menu bar included,
// however the menu bar wraps.
void FitClient(Form::Impl& impl) {
  const int width = impl.props.client_width * impl.scale;
  const int height = impl.props.client_height * impl.scale;
  RECT frame{0, 0, width, height};
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(impl.hwnd, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(::GetWindowLongPtrW(impl.hwnd, GWL_EXSTYLE));
  ::AdjustWindowRectEx(&frame, style, ::GetMenu(impl.hwnd) != nullptr, ex_style);
  const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  ::SetWindowPos(impl.hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 flags);
  RECT client{};
  ::GetClientRect(impl.hwnd, &client);
  const int short_x = width - (client.right - client.left);
  const int short_y = height - (client.bottom - client.top);
  if (short_x != 0 || short_y != 0) {
    ::SetWindowPos(impl.hwnd, nullptr, 0, 0, frame.right - frame.left + short_x,
                   frame.bottom - frame.top + short_y, flags);
  }
}

// In the free area of the monitor that holds the window.
void CentreOnScreen(Form::Impl& impl) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!::GetMonitorInfoW(::MonitorFromWindow(impl.hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
  }
  const RECT area = monitor.rcWork;
  RECT window{};
  ::GetWindowRect(impl.hwnd, &window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  const int left = area.left + (area.right - area.left - width) / 2;
  const int top = area.top + (area.bottom - area.top - height) / 2;
  ::SetWindowPos(impl.hwnd, nullptr, std::max<int>(area.left, left), std::max<int>(area.top, top),
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Rescale(Form& form, int scale) { RescaleWindow(form, scale); }

void HideWindow(Form::Impl& impl) {
  if (!impl.hwnd) return;
  const bool was_active = ::GetActiveWindow() == impl.hwnd || ::GetForegroundWindow() == impl.hwnd;
  // The next window of ours down the stacking order, the one the user saw
  // last, takes over. Windows would look for the owner first, which is the
  // hidden application window here, and a window manager might choose none.
  HWND next = nullptr;
  if (was_active) {
    for (HWND at = ::GetWindow(impl.hwnd, GW_HWNDNEXT); at; at = ::GetWindow(at, GW_HWNDNEXT)) {
      if (FormOfWindow(at) && ::IsWindowVisible(at) && ::IsWindowEnabled(at)) {
        next = at;
        break;
      }
    }
  }
  ::ShowWindow(impl.hwnd, SW_HIDE);
  if (next && ::GetForegroundWindow() != next) {
    ::SetForegroundWindow(next);
    ::SetActiveWindow(next);
  }
}

Form* FormOfWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  wchar_t type[32] = {};
  if (!::GetClassNameW(hwnd, type, 32) || std::wstring_view(type) != kFormClass) return nullptr;
  return reinterpret_cast<Form*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace internal

// ---------------------------------------------------------------- Form

Form::Form(const FormProps& props) : impl_(std::make_unique<Impl>()) {
  RegisterFormClass();
  Impl& impl = *impl_;
  impl.props = props;
  impl.scale = look::ScaleOfWindow(nullptr);
  const styles::WindowStyles made = styles::For(props);
  impl.hwnd = ::CreateWindowExW(made.ex_style, kFormClass, native::Widen(props.caption).c_str(),
                                made.style, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                                made.owned ? internal::ApplicationWindow() : nullptr, nullptr,
                                internal::Instance(), this);
  if (!impl.hwnd) {
    throw RuntimeError(error::kInvalidCall, "The window " + props.name + " cannot be made");
  }
  impl.scale = look::ScaleOfWindow(impl.hwnd);
  impl.screen_scale = impl.scale;
  impl.dc = ::GetDC(impl.hwnd);
  internal::ApplyScale(impl);
  if (!props.icon_resource.empty()) {
    SetWindowIcons(impl, props.icon_resource);
  }
  if (!props.picture_resource.empty()) SetPicture(LoadResPicture(props.picture_resource));
  internal::FitClient(impl);
}

Form::~Form() {
  // The controls go first, while the window they live in still exists.
  controls_.clear();
  internal::ForgetActive(this);
}

bool Form::Visible() const { return impl_->hwnd && ::IsWindowVisible(impl_->hwnd); }

void Form::SetVisible(bool visible) {
  Impl& impl = *impl_;
  if (!impl.hwnd) return;
  if (!visible) {
    internal::HideWindow(impl);
    return;
  }
  if (!impl.placed) {
    impl.placed = true;
    internal::FitClient(impl);
    if (impl.props.centred) internal::CentreOnScreen(impl);
    // Activation gives the focus back to this control, the first time too.
    impl.focus = impl.FirstTabStop();
  }
  ::ShowWindow(impl.hwnd, SW_SHOW);
  ::SetForegroundWindow(impl.hwnd);
  ::SetActiveWindow(impl.hwnd);
  // On screen before this returns: a game blits on it next.
  ::UpdateWindow(impl.hwnd);
}

void Form::Show() { SetVisible(true); }

bool Form::IsActive() const { return impl_->hwnd && ::GetForegroundWindow() == impl_->hwnd; }

const Picture& Form::GetPicture() const { return impl_->picture; }

void Form::SetPicture(const Picture& picture) {
  impl_->picture = picture;
  if (impl_->hwnd) ::InvalidateRect(impl_->hwnd, nullptr, FALSE);
}

// Kept by the game in 32 bits, which is all a GDI handle has.
win::HDC Form::hDC() { return win::native::FromNative(impl_->dc); }

void Form::AddMenu(const MenuProps& props) {
  Impl& impl = *impl_;
  HMENU bar = ::GetMenu(impl.hwnd);
  if (!bar) {
    bar = ::CreateMenu();
    ::SetMenu(impl.hwnd, bar);
  }
  HMENU menu = ::CreatePopupMenu();
  for (std::size_t i = 0; i < props.items.size(); ++i) {
    const MenuItemProps& item = props.items[i];
    std::wstring caption = native::Widen(item.caption);
    const auto id = static_cast<WORD>(kFirstMenuCommand + impl.commands.size());
    switch (item.shortcut) {
      case Shortcut::kF2:
        caption += L"\tF2";
        impl.accelerator_keys.push_back(ACCEL{FVIRTKEY, VK_F2, id});
        break;
      case Shortcut::kCtrlE:
        caption += L"\tCtrl+E";
        impl.accelerator_keys.push_back(ACCEL{FVIRTKEY | FCONTROL, 'E', id});
        break;
      case Shortcut::kNone:
        break;
    }
    ::AppendMenuW(menu, MF_STRING, id, caption.c_str());
    impl.commands.push_back({props.on_click, static_cast<std::int16_t>(i)});
  }
  ::AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menu),
                native::Widen(props.caption).c_str());
  ::DrawMenuBar(impl.hwnd);
  if (impl.accelerators) ::DestroyAcceleratorTable(impl.accelerators);
  impl.accelerators =
      impl.accelerator_keys.empty()
          ? nullptr
          : ::CreateAcceleratorTableW(impl.accelerator_keys.data(),
                                      static_cast<int>(impl.accelerator_keys.size()));
  internal::FitClient(impl);
}

}  // namespace forms
