// SPDX-License-Identifier: MIT
// The application's title, given to Run.
#include "platform/forms/forms_core.h"

namespace forms {
namespace {

std::string& Title() {
  static auto* title = new std::string;
  return *title;
}

}  // namespace

void internal::SetAppTitle(std::string_view title) { Title() = std::string(title); }

std::string AppTitle() { return Title(); }

}  // namespace forms
