// SPDX-License-Identifier: MIT
// The events of a window, raised by either backend.
#pragma once

#include <cstdint>

#include "platform/forms/forms.h"

namespace forms {

// Raises the events that Form keeps protected.
struct FormEvents {
  static void Activate(Form& form) { form.Form_Activate(); }
  static void Unload(Form& form, std::int16_t& cancel) { form.Form_Unload(cancel); }
  static void Click(Form& form) { form.Form_Click(); }
  static void KeyPress(Form& form, std::int16_t& key_ascii) { form.Form_KeyPress(key_ascii); }
};

}  // namespace forms
