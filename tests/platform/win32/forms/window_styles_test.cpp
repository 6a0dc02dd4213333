// SPDX-License-Identifier: MIT
// The frames the four windows of the game get from their descriptions.
#include <gtest/gtest.h>

#include "platform/win32/forms/window_styles.h"

namespace {

// The two buttons default to false, so a case that leaves them out describes a window without
// minimize or maximize boxes. The flags are plain bools side by side: control box, task bar,
// minimize, maximize. Swapping two of them still compiles.
forms::FormProps Props(forms::BorderStyle border, const char* caption, bool control_box,
                       bool show_in_taskbar, bool min_button = false, bool max_button = false) {
  forms::FormProps props;
  props.caption = caption;
  props.border = border;
  props.control_box = control_box;
  props.show_in_taskbar = show_in_taskbar;
  props.min_button = min_button;
  props.max_button = max_button;
  return props;
}

// A bit named in neither mask is not checked: the splash case, for one, says nothing about
// WS_MINIMIZEBOX.
struct StyleCase {
  const char* window;
  forms::FormProps props;
  DWORD present;  // style bits it must have
  DWORD absent;   // style bits it must not have
  bool owned;     // no task-bar button
};

TEST(WindowStylesTest, EachWindowGetsTheFrameOfItsTable) {
  using forms::BorderStyle;
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the splash asks for WS_DLGFRAME and
  // forbids WS_BORDER to prove that a dialog frame without a caption text gets no title bar. The
  // borderless case passes a caption and a control box to show that neither brings back a frame.
  const StyleCase cases[] = {
      {"main window: fixed single, control box, task bar",
       Props(BorderStyle::kFixedSingle, "KAVREL", true, true), WS_CAPTION | WS_SYSMENU | WS_BORDER,
       WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP, false},
      {"splash: dialog frame, no caption, no control box",
       Props(BorderStyle::kFixedDialog, "", false, false), WS_POPUP | WS_DLGFRAME,
       WS_BORDER | WS_SYSMENU | WS_THICKFRAME, true},
      {"help: sizable, caption, no control box",
       Props(BorderStyle::kSizable, "Kavrel Help", false, true), WS_CAPTION | WS_THICKFRAME,
       WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP, false},
      {"about: dialog frame, control box, off the task bar",
       Props(BorderStyle::kFixedDialog, "About Kavrel", true, false), WS_CAPTION | WS_SYSMENU,
       WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP, true},
      {"no border at all", Props(BorderStyle::kNone, "ignored", true, true), WS_POPUP,
       WS_CAPTION | WS_DLGFRAME | WS_BORDER | WS_SYSMENU | WS_THICKFRAME, false},
      {"buttons only with the control box",
       Props(BorderStyle::kSizable, "x", false, true, true, true), WS_CAPTION,
       WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, false},
      {"both buttons", Props(BorderStyle::kSizable, "x", true, true, true, true),
       WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, false},
  };
  for (const StyleCase& c : cases) {
    const forms::styles::WindowStyles made = forms::styles::For(c.props);
    // Comparing with the whole mask demands all its bits. WS_CAPTION is 0x00C00000, so a style
    // with just WS_BORDER, 0x00800000, fails here, though a test for nonzero would let it pass.
    EXPECT_EQ(made.style & c.present, c.present) << c.window;
    // One forbidden bit is enough to fail; a mask of 0, as in the last case, forbids nothing.
    EXPECT_EQ(made.style & c.absent, 0u) << c.window;
    EXPECT_EQ(made.owned, c.owned) << c.window;
    // WS_EX_APPWINDOW must be the opposite of owned, so a window has either the task-bar style or
    // an owner, never both or neither.
    EXPECT_EQ((made.ex_style & WS_EX_APPWINDOW) != 0, !c.owned) << c.window;
    // A game blitting on the window must never draw over its controls.
    EXPECT_TRUE(made.style & WS_CLIPCHILDREN) << c.window;
  }
}

}  // namespace
