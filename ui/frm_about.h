// SPDX-License-Identifier: MIT
// The About box: the game's name and version, the author's details, the
// System Information launcher and the mail link.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/forms.h"
#include "rules/game_state.h"

namespace kavrel {

class FrmAbout final : public forms::Form {
 public:
  FrmAbout();

  // Launches the System Information tool named in the registry, or tells
  // the user that it is unavailable. The only routine that traps errors.
  void StartSysInfo();

  // Reads one registry value as text: true when it was read. A failure
  // empties KeyVal; a value of type other than text or number leaves it be.
  // Needs no window, so it is usable before any window exists. Defined
  // with the rest of the registry reading, in registry_value.cpp.
  static Flag GetKeyValue(const std::int32_t& KeyRoot, const std::string& KeyName,
                          const std::string& SubKeyRef, std::string& KeyVal);

 private:
  void cmdOK_Click();
};

}  // namespace kavrel
