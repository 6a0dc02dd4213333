// SPDX-License-Identifier: MIT
// The game's window: the 300 x 330 play area under the Game and Help menus.
// It owns the play-field record for the whole run, and through it the
// drawing surfaces.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/game_platform.h"
#include "platform/forms/forms.h"
#include "rules/game_state.h"

namespace kavrel {

class FrmKavrel final : public forms::Form {
 public:
  FrmKavrel();
  ~FrmKavrel() override;

 protected:
  void Form_Activate() override;
  void Form_Unload(std::int16_t& cancel) override;

 private:
  void Gamenew_Click(std::int16_t index);
  void gameHelp_Click(std::int16_t index);
  bool PauseKey_Press(forms::Form& window, forms::PauseKey key);
  void ViewKey_Press(forms::ViewKey key);

  forms::PictureBox& Picture1;
  forms::PictureBox& Picture2;
  GameState game_{};
  std::unique_ptr<GamePlatform> platform_;
};

}  // namespace kavrel
