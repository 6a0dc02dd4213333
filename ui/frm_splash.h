// SPDX-License-Identifier: MIT
// The title picture the program opens on. A click or a character key gives
// way to the main window.
#pragma once

#include <cstdint>

#include "platform/forms/forms.h"

namespace kavrel {

class FrmSplash final : public forms::Form {
 public:
  FrmSplash();

 protected:
  void Form_Click() override;
  void Form_KeyPress(std::int16_t& key_ascii) override;

 private:
  void GiveWayToMainWindow();
};

}  // namespace kavrel
