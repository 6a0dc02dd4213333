// SPDX-License-Identifier: MIT
// The program's active window, as its events saw it.
#include "platform/forms/form_events.h"
#include "platform/forms/forms_core.h"

namespace forms::internal {
namespace {

Form* g_active_form = nullptr;

}  // namespace

void NoteActivated(Form& form) {
  // Coming back from another program is no activation: only a change of
  // the active window within the program is.
  if (g_active_form == &form) return;
  g_active_form = &form;
  Form* target = &form;
  Dispatch(target, [target] { FormEvents::Activate(*target); });
}

void ForgetActive(Form* form) {
  if (!form || g_active_form == form) g_active_form = nullptr;
}

}  // namespace forms::internal
