// SPDX-License-Identifier: MIT
// The controls: labels, command buttons, text boxes, picture boxes, lines.
#include <algorithm>

#include "platform/forms/forms_backend.h"
#include "platform/win32/forms/form_windows.h"
#include "platform/win32/forms/look.h"

namespace forms {
namespace {

// Builds a form's controls from their property structs and keeps the form's records of them in
// step until they are destroyed. Buttons, text boxes and picture boxes become child windows
// through MakeChild, which links window and Control::Impl both ways. Labels and lines have no
// window: they join the form's painted list, and a change to them invalidates their part of the
// form. Positions are held in logical pixels and multiplied by the form's scale on their way to
// Windows. Control::Impl's destructor takes back what the Make functions registered with the form.
constexpr wchar_t kPictureBoxClass[] = L"KavrelPictureBox";
constexpr int kPictureBorder = 2;  // the sunken client edge, in logical pixels

Form::Impl& FormOf(Form& owner) { return owner.impl(); }

std::unique_ptr<Control::Impl> NewImpl(Form& owner, Control::Impl::Kind kind,
                                       const Bounds& bounds) {
  auto impl = std::make_unique<Control::Impl>();
  impl->kind = kind;
  impl->form = &owner;
  impl->bounds = bounds;
  return impl;
}

// Creates the child window at the scaled bounds and stores a pointer to control in it, so control
// must stay at its address while the window lives. The font is sent here, so control.font has to
// be set before the call. On failure the result is null and control.hwnd is left as it was.
HWND MakeChild(Form& owner, Control::Impl& control, const wchar_t* type, const std::wstring& text,
               DWORD style, DWORD ex_style, int id) {
  Form::Impl& form = FormOf(owner);
  const int scale = form.scale;
  const Bounds& b = control.bounds;
  HWND child = ::CreateWindowExW(
      ex_style, type, text.c_str(), WS_CHILD | style, b.left * scale, b.top * scale,
      std::max(0, b.width) * scale, std::max(0, b.height) * scale, form.hwnd,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), internal::Instance(), nullptr);
  if (!child) return nullptr;
  ::SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
  ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(look::FontFor(control.font, scale)),
                 FALSE);
  control.hwnd = child;
  return child;
}

// Invalidates the part of the form that a windowless control covers, for the form to draw it anew
// or draw what lies beneath.
void Repaint(const Control::Impl& control) {
  if (!control.form) return;
  Form::Impl& form = control.form->impl();
  const int s = form.scale;
  const Bounds& b = control.bounds;
  RECT area{b.left * s, b.top * s, (b.left + std::max(0, b.width)) * s,
            (b.top + std::max(0, b.height)) * s};
  if (control.kind == Control::Impl::Kind::kLine) {
    const LineProps& line = control.line;
    const int width = std::max(1, line.width);
    // A line has no bounds of its own, and a level one would give a rectangle without height, so
    // the box grows by the line's width on each side. From (10,20) to (50,20) with width 3 at
    // scale 2, it runs from (14,34) to (106,46).
    area = RECT{(std::min(line.x1, line.x2) - width) * s, (std::min(line.y1, line.y2) - width) * s,
                (std::max(line.x1, line.x2) + width) * s, (std::max(line.y1, line.y2) + width) * s};
  }
  ::InvalidateRect(form.hwnd, &area, FALSE);
}

}  // namespace

// ---------------------------------------------------------------- labels

Control::ImplPtr internal::MakeLabel(Form& owner, const LabelProps& props) {
  auto impl = NewImpl(owner, Control::Impl::Kind::kLabel, props.bounds);
  impl->text = look::WithoutAccessMarks(props.caption);
  impl->font = props.font;
  impl->fore_color = props.fore_color;
  impl->back_color = props.back_color;
  impl->on_click = props.on_click;
  // The order of this list is the drawing order: later controls cover earlier ones, and LabelAt
  // searches from the end to find the uppermost. The list holds a bare pointer, which the
  // destructor removes.
  FormOf(owner).painted.push_back(impl.get());
  Repaint(*impl);
  return impl;
}

// ---------------------------------------------------------------- buttons

Control::ImplPtr internal::MakeButton(Form& owner, const CommandButtonProps& props) {
  auto impl = NewImpl(owner, Control::Impl::Kind::kButton, props.bounds);
  impl->on_click = props.on_click;
  Form::Impl& form = FormOf(owner);
  // Escape sends the cancel command: the cancel button answers to its number.
  const int id = props.is_cancel ? IDCANCEL : form.next_control_id++;
  const DWORD style =
      WS_VISIBLE | WS_TABSTOP | (props.is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  HWND button = MakeChild(owner, *impl, L"BUTTON", native::Widen(props.caption), style, 0, id);
  // PressButtonForEnter falls back on this button when the focus is not on a push button.
  if (props.is_default) form.default_button = button;
  if (props.is_cancel) form.cancel_button = button;
  // Lets ProcessMessage offer this form's messages to PressButtonForEnter and IsDialogMessageW,
  // which handle Enter, Tab and Escape.
  form.has_buttons = true;
  if (button) form.AddTabStop(props.tab_index, button);
  return impl;
}

namespace {

// ---------------------------------------------------------------- text boxes

// A disabled box still shows its text in its own colours, not greyed out,
// so it is not disabled for Windows: it only never takes the focus or the
// mouse, which leaves nothing to select, scroll or type into.
LRESULT CALLBACK InertEditProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* impl = reinterpret_cast<Control::Impl*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // The control's own window procedure, which still does the drawing. There is none to be had once
  // the destructor has cleared the user data, hence the fallback to DefWindowProcW below.
  const WNDPROC own = impl ? impl->edit_proc : nullptr;
  switch (message) {
    // The mouse passes through to the window beneath, so a click on the box reaches the form.
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_SETFOCUS: {
      HWND parent = ::GetParent(hwnd);
      // The focus can still be set on the box by a call, so it is handed on to the next tab stop.
      // If the search finds nothing, or comes back to this box, the parent takes it.
      HWND next = ::GetNextDlgTabItem(parent, hwnd, FALSE);
      ::SetFocus(next && next != hwnd ? next : parent);
      return 0;
    }
    default:
      break;
  }
  return own ? ::CallWindowProcW(own, hwnd, message, wparam, lparam)
             : ::DefWindowProcW(hwnd, message, wparam, lparam);
}

// A single-line box gets the text up to its first line break: "one\r\ntwo" is shown as "one".
std::wstring ShownText(const TextBoxProps& props) {
  std::wstring text = native::Widen(props.text);
  if (!props.multi_line) {
    const std::size_t end = text.find_first_of(L"\r\n");
    if (end != std::wstring::npos) text.resize(end);
  }
  return text;
}

}  // namespace

Control::ImplPtr internal::MakeTextBox(Form& owner, const TextBoxProps& props) {
  auto impl = NewImpl(owner, Control::Impl::Kind::kTextBox, props.bounds);
  impl->font = props.font;
  impl->fore_color = props.fore_color;
  impl->back_color = props.back_color;
  // Owned by the Impl and deleted in its destructor, whether it holds the given colour or the
  // system's window colour.
  impl->back_brush = ::CreateSolidBrush(props.back_color ? look::ToColorRef(*props.back_color)
                                                         : ::GetSysColor(COLOR_WINDOW));
  Form::Impl& form = FormOf(owner);
  DWORD style = WS_VISIBLE;
  // Without a horizontal scroll bar, a multi-line box wraps at word ends.
  style |= props.multi_line ? ES_MULTILINE : ES_AUTOHSCROLL;
  // A locked box that is enabled remains a tab stop, and its text can still be selected and
  // copied.
  if (props.locked) style |= ES_READONLY;
  if (props.enabled) style |= WS_TABSTOP;
  HWND box = MakeChild(owner, *impl, L"EDIT", ShownText(props), style, WS_EX_CLIENTEDGE,
                       form.next_control_id++);
  // Subclassed after creation; the procedure it had is kept in edit_proc, since InertEditProc
  // passes it the messages it does not answer itself.
  if (box && !props.enabled) {
    impl->edit_proc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InertEditProc)));
  }
  if (box && props.enabled) {
    form.has_buttons = true;  // Tab moves between the controls
    form.AddTabStop(props.tab_index, box);
  }
  return impl;
}

namespace {

// ---------------------------------------------------------------- picture boxes

// The sunken edge of the desktop's picture boxes, two logical pixels wide,
// so that it grows with the screen's scale as the picture does.
void DrawSunkenEdge(HDC dc, int width, int height, int scale) {
  const auto band = [dc](int left, int top, int right, int bottom, int color) {
    RECT box{left, top, right, bottom};
    ::FillRect(dc, &box, ::GetSysColorBrush(color));
  };
  const int s = scale;
  // Two rings, each s screen pixels thick, from the outside in. At scale 2 in a box 60 high, the
  // bottom bands cover rows 58 to 59, then 56 to 57. The right band starts below the top one,
  // which keeps the top right corner in the dark colour, while the bottom band is drawn over the
  // foot of the left one.
  for (int ring = 0; ring < kPictureBorder; ++ring) {
    const int in = ring * s;
    const int top_left = ring == 0 ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW;
    const int bottom_right = ring == 0 ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT;
    band(in, in, width - in, in + s, top_left);                           // top
    band(in, in, in + s, height - in, top_left);                          // left
    band(in, height - in - s, width - in, height - in, bottom_right);     // bottom
    band(width - in - s, in + s, width - in, height - in, bottom_right);  // right
  }
}

LRESULT CALLBACK PictureBoxProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null for messages that come while the window is being created, before MakeChild stores the
  // pointer, and again while the destructor takes it down; each use below allows for that.
  auto* impl = reinterpret_cast<Control::Impl*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      // Reported as erased without drawing, since WM_PAINT fills the whole client area itself;
      // erasing first would make the box flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = ::BeginPaint(hwnd, &paint);
      RECT client{};
      ::GetClientRect(hwnd, &client);
      ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
      const int s = impl && impl->form ? impl->form->impl().scale : 1;
      const int edge = impl && impl->border ? kPictureBorder * s : 0;
      if (impl && !impl->picture.IsEmpty()) {
        const Picture::Impl& image = *impl->picture.impl();
        const BITMAPINFO info = native::TopDownBitmapInfo(image.width, image.height);
        // The whole picture, whatever the box's size: clipped inside the edge.
        const int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, edge, edge, client.right - edge, client.bottom - edge);
        ::SetStretchBltMode(dc, COLORONCOLOR);
        ::StretchDIBits(dc, edge, edge, image.width * s, image.height * s, 0, 0, image.width,
                        image.height, image.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        ::RestoreDC(dc, saved);
      }
      // Drawn after RestoreDC has lifted the clipping, which shuts out just the band where the
      // edge goes.
      if (edge) DrawSunkenEdge(dc, client.right, client.bottom, s);
      ::EndPaint(hwnd, &paint);
      return 0;
    }
    // DefWindowProcW does not move the focus on a click, so the box takes it itself.
    case WM_LBUTTONDOWN:
      ::SetFocus(hwnd);
      return 0;
    default:
      return ::DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

void RegisterPictureBoxClass() {
  // The static's initializer runs once, at the first picture box, and later calls do nothing.
  static const bool registered = native::RegisterWindowClass(kPictureBoxClass, PictureBoxProc);
  (void)registered;
}

}  // namespace

Control::ImplPtr internal::MakePictureBox(Form& owner, const PictureBoxProps& props) {
  RegisterPictureBoxClass();
  auto impl = NewImpl(owner, Control::Impl::Kind::kPictureBox, props.bounds);
  // Must agree with the WS_VISIBLE style below, because SetVisible compares against this flag and
  // does nothing when it already matches.
  impl->visible = props.visible;
  impl->border = props.border;
  Form::Impl& form = FormOf(owner);
  const DWORD style = WS_TABSTOP | (props.visible ? WS_VISIBLE : 0);
  HWND box = MakeChild(owner, *impl, kPictureBoxClass, L"", style, 0, form.next_control_id++);
  if (box) form.AddTabStop(props.tab_index, box);
  return impl;
}

// ---------------------------------------------------------------- lines

Control::ImplPtr internal::MakeLine(Form& owner, const LineProps& props) {
  auto impl = NewImpl(owner, Control::Impl::Kind::kLine, Bounds{});
  impl->line = props;
  FormOf(owner).painted.push_back(impl.get());
  Repaint(*impl);
  return impl;
}

// Needs the owning form's Impl to be alive still, as it clears the form's references to this
// control. The user data goes first, so that messages sent by DestroyWindow find no pointer to an
// object being destroyed.
Control::Impl::~Impl() {
  if (hwnd) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    if (form) {
      Form::Impl& owner = form->impl();
      std::erase_if(owner.tab_stops,
                    [this](const Form::Impl::TabStop& s) { return s.hwnd == hwnd; });
      // A handle left behind here would be used by PressButtonForEnter as the target for Enter.
      if (owner.default_button == hwnd) owner.default_button = nullptr;
      if (owner.cancel_button == hwnd) owner.cancel_button = nullptr;
      if (owner.focus == hwnd) owner.focus = nullptr;
    }
    ::DestroyWindow(hwnd);
  }
  if (form) {
    Form::Impl& owner = form->impl();
    // Done for every kind of control; for one that is not in the list, the erase changes nothing.
    std::erase(owner.painted, this);
    if (owner.pressed == this) owner.pressed = nullptr;
  }
  // Comes after DestroyWindow, so the brush outlasts the window it was made for.
  if (back_brush) ::DeleteObject(back_brush);
}

void Control::Impl::Fire() {
  if (!form || !on_click) return;
  // The handler may unload the window and with it this control.
  const std::function<void()> handler = on_click;
  // This object may be gone when Dispatch returns, so no member may be touched after it.
  internal::Dispatch(form, handler);
}

void Control::ImplDeleter::operator()(Impl* impl) const { delete impl; }

Control::~Control() = default;

bool Control::Visible() const { return impl_->visible; }

// A control with a window is shown without being activated. One without has its area repainted,
// and PaintClient then draws it or skips it by the flag, which is why the flag is set first.
void Control::SetVisible(bool visible) {
  if (impl_->visible == visible) return;
  impl_->visible = visible;
  if (impl_->hwnd) {
    ::ShowWindow(impl_->hwnd, visible ? SW_SHOWNA : SW_HIDE);
  } else {
    Repaint(*impl_);
  }
}

// Reads the window and not the properties, so what the user typed is included; without a window
// the text is empty.
std::string TextBox::Text() const {
  HWND box = const_cast<TextBox*>(this)->impl().hwnd;
  if (!box) return {};
  const int length = ::GetWindowTextLengthW(box);
  // One more than the length, for the terminating null that GetWindowTextW writes. Its result
  // leaves the null out, so for "abc" the buffer of 4 is cut back to 3.
  std::wstring text(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
  const int got = ::GetWindowTextW(box, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(0, got)));
  return native::Narrow(text);
}

void PictureBox::SetPicture(const Picture& picture) {
  picture_ = picture;
  Impl& box = impl();
  // PictureBoxProc draws from this copy, reached through the window's user data, so it has to be
  // set before the repaint is asked for.
  box.picture = picture;
  // An empty picture leaves the box at its former size. A bordered box given a picture of 100 by
  // 50 becomes 104 by 54 logical pixels, which at scale 2 is a window of 208 by 108.
  if (auto_size_ && !picture.IsEmpty()) {
    const int edge = box.border ? kPictureBorder : 0;
    box.bounds.width = picture.Width() + 2 * edge;
    box.bounds.height = picture.Height() + 2 * edge;
    if (box.hwnd && box.form) {
      const int s = box.form->impl().scale;
      ::SetWindowPos(box.hwnd, nullptr, 0, 0, box.bounds.width * s, box.bounds.height * s,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  // Needed even when the size stays the same, as Windows does not know that the picture has
  // changed.
  if (box.hwnd) ::InvalidateRect(box.hwnd, nullptr, FALSE);
}

}  // namespace forms
