// SPDX-License-Identifier: MIT
#include "platform/win32/forms/window_styles.h"

namespace forms::styles {

bool HasTitleBar(const FormProps& props) {
  return props.border != BorderStyle::kNone &&
         (!props.caption.empty() || props.control_box || props.min_button || props.max_button);
}

WindowStyles For(const FormProps& props) {
  WindowStyles made;
  const bool title_bar = HasTitleBar(props);
  // Blits to the window's device context must not draw over its controls.
  made.style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (title_bar ? WS_CAPTION : WS_POPUP);
  switch (props.border) {
    case BorderStyle::kNone:
      break;
    case BorderStyle::kFixedSingle:
      made.style |= WS_BORDER;
      break;
    case BorderStyle::kSizable:
      made.style |= WS_THICKFRAME;
      break;
    case BorderStyle::kFixedDialog:
      made.style |= WS_DLGFRAME;
      made.ex_style |= WS_EX_DLGMODALFRAME;
      break;
  }
  // The buttons of the title bar come with its system menu or not at all.
  if (title_bar && props.control_box) {
    made.style |= WS_SYSMENU;
    if (props.min_button) made.style |= WS_MINIMIZEBOX;
    if (props.max_button) made.style |= WS_MAXIMIZEBOX;
  }
  made.owned = !props.show_in_taskbar;
  if (props.show_in_taskbar) made.ex_style |= WS_EX_APPWINDOW;
  return made;
}

}  // namespace forms::styles
