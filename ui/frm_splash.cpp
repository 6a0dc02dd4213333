// SPDX-License-Identifier: MIT
#include "ui/frm_splash.h"

#include "ui/form_refs.h"

namespace kavrel {
namespace {

// With no control box and no caption the dialog frame has no title bar.
// The picture is 400 x 284 in a 397 x 278 window: the right and bottom edges
// are cut off.
const forms::FormProps kSplashProps{
    .name = "frmSplash",
    .caption = "",
    .client_width = 397,
    .client_height = 278,
    .border = forms::BorderStyle::kFixedDialog,
    .control_box = false,
    .min_button = false,
    .max_button = false,
    .show_in_taskbar = false,
    .centred = true,
    .key_preview = true,
    .picture_resource = "splash.bmp",
};

}  // namespace

FrmSplash::FrmSplash() : forms::Form(kSplashProps) {}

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
