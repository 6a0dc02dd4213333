// SPDX-License-Identifier: MIT
// The three services the frame rules ask for, answered by the game platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/game_platform.h"
#include "rules/frame_rules.h"

namespace kavrel {

class RuleServices final : public FrameServices {
 public:
  RuleServices() = default;

  // Once per game: takes the platform and the folder the sounds lie in, and
  // makes room for the longest sound name, so that a frame's sound request
  // builds its path without allocating.
  void StartGame(GamePlatform& platform);

  bool KeyHeld(int virtualKey) override;
  float RandomSource() override;
  std::int32_t RequestSound(std::string_view suffix) override;

 private:
  GamePlatform* platform_ = nullptr;
  std::string folder_;
  std::string path_;
};

}  // namespace kavrel
