// SPDX-License-Identifier: MIT
#include "ui/mod_kavrel.h"

#include <string>

#include "platform/forms/forms.h"
#include "platform/winapi/winapi.h"
#include "ui/author_settings.h"

namespace kavrel {

// The result is not looked at: with no mail program there is nothing useful
// to tell the user.
void SendMail() {
  const std::string link = forms::ToApiText("mailto:" + std::string(author::kContactMail));
  win::ShellExecuteA(0, nullptr, link.c_str(), nullptr, "C:\\", win::SW_SHOWNORMAL);
}

}  // namespace kavrel
