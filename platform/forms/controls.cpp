// SPDX-License-Identifier: MIT
// The controls as the windows of ui/ see them; each backend makes the
// window-system part.
#include "platform/forms/forms_backend.h"

namespace forms {

// Each constructor below has its backend part made first and moved in here, before the control's
// own members exist.
Control::Control(ImplPtr impl) : impl_(std::move(impl)) {}

// The caption is copied from the props, so Caption() answers without asking the backend.
Label::Label(Form& owner, const LabelProps& props)
    : Control(internal::MakeLabel(owner, props)), caption_(props.caption) {}

const std::string& Label::Caption() const { return caption_; }

CommandButton::CommandButton(Form& owner, const CommandButtonProps& props)
    : Control(internal::MakeButton(owner, props)) {}

TextBox::TextBox(Form& owner, const TextBoxProps& props)
    : Control(internal::MakeTextBox(owner, props)) {}

PictureBox::PictureBox(Form& owner, const PictureBoxProps& props)
    : Control(internal::MakePictureBox(owner, props)), auto_size_(props.auto_size) {
  // In the body, the base and auto_size_ are already set when SetPicture runs. With no resource
  // named, picture_ stays as default-constructed.
  if (!props.resource.empty()) SetPicture(LoadResPicture(props.resource));
}

const Picture& PictureBox::GetPicture() const { return picture_; }

Line::Line(Form& owner, const LineProps& props) : Control(internal::MakeLine(owner, props)) {}

}  // namespace forms
