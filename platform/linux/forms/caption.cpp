// SPDX-License-Identifier: MIT
// A window's caption while the program runs, for a game that says in the
// title bar that it stands paused.
#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/look.h"

namespace forms {

std::string Caption(Form& form) {
  const Form::Impl& impl = form.impl();
  return impl.window ? impl.window->windowTitle().toStdString() : impl.props.caption;
}

void SetCaption(Form& form, std::string_view caption) {
  Form::Impl& impl = form.impl();
  if (impl.window) impl.window->setWindowTitle(look::FromUtf8(caption));
}

}  // namespace forms
