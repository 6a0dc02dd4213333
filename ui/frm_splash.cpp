// SPDX-License-Identifier: MIT
#include "ui/frm_splash.h"

#include "ui/windows.h"

namespace kavrel {
namespace {

forms::FormProps SplashProps() {
  forms::FormProps props;
  props.name = "frmSplash";
  props.caption = "";
  // With no control box and no caption the dialog frame has no title bar.
  props.client_width = 397;
  props.client_height = 278;
  props.border = forms::BorderStyle::kFixedDialog;
  props.control_box = false;
  props.min_button = false;
  props.max_button = false;
  props.show_in_taskbar = false;
  props.centred = true;
  props.key_preview = true;
  // 400 x 284 in a 397 x 278 window: the right and bottom edges are cut off.
  props.picture_resource = "splash.bmp";
  return props;
}

}  // namespace

FrmSplash::FrmSplash() : forms::Form(SplashProps()) {}

void FrmSplash::Form_Click() { GiveWayToMainWindow(); }

// Only keys that make a character arrive here, so arrows, function keys and
// Shift leave the splash up; which character it was does not matter.
void FrmSplash::Form_KeyPress(std::int16_t& key_ascii) {
  (void)key_ascii;
  GiveWayToMainWindow();
}

void FrmSplash::GiveWayToMainWindow() {
  forms::Unload(*this);
  frmKavrel->Show();
}

}  // namespace kavrel
