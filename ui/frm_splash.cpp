// SPDX-License-Identifier: MIT
#include "ui/frm_splash.h"

#include "ui/windows.h"

namespace kavrel {
namespace {

forms::FormSpec SplashSpec() {
  forms::FormSpec spec;
  spec.name = "frmSplash";
  spec.caption = "";
  // With no control box and no caption the dialog frame has no title bar.
  spec.client_width = 397;
  spec.client_height = 278;
  spec.border = forms::BorderStyle::kFixedDialog;
  spec.control_box = false;
  spec.min_button = false;
  spec.max_button = false;
  spec.show_in_taskbar = false;
  spec.centered = true;
  spec.key_preview = true;
  // 400 x 284 in a 397 x 278 window: the right and bottom edges are cut off.
  spec.picture_resource = "splash.bmp";
  return spec;
}

}  // namespace

FrmSplash::FrmSplash() : forms::Form(SplashSpec()) {}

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
