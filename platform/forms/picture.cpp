// SPDX-License-Identifier: MIT
// A picture's value semantics: copies share the pixels, whatever the
// backend keeps in them.
#include "platform/forms/forms.h"

namespace forms {

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;
Picture::Picture(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

}  // namespace forms
