// SPDX-License-Identifier: MIT
// The program's one code module.
#pragma once

namespace kavrel {

// Opens a new mail message to the contact address through the desktop's
// "mailto:" handler. When no mail program takes the link nothing is said.
void SendMail();

}  // namespace kavrel
