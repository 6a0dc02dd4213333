// SPDX-License-Identifier: MIT
// The playing procedure as fixed text, with an OK button.
#pragma once

#include <string>

#include "platform/forms/forms.h"

namespace kavrel {

// The text of Text1 as stored: eleven lines, each ending in CR LF.
std::string PlayingProcedureText();

class FrmHelp final : public forms::Form {
 public:
  FrmHelp();

 private:
  void Command1_Click();
};

}  // namespace kavrel
