// SPDX-License-Identifier: MIT
#include "graphics/rule_services.h"

namespace kavrel {
namespace {
// "\\crash.wav" and "\\Fire.wav" are the names in use; a longer one still
// works, it only costs an allocation.
constexpr std::size_t kLongestSoundName = 32;
}  // namespace

void RuleServices::StartGame(GamePlatform& platform) {
  platform_ = &platform;
  folder_ = platform.AppPath();
  path_.reserve(folder_.size() + kLongestSoundName);
}

bool RuleServices::KeyHeld(int virtualKey) { return platform_->KeyHeld(virtualKey); }

float RuleServices::RandomSource() { return platform_->Random(); }

std::int32_t RuleServices::RequestSound(std::string_view suffix) {
  path_.assign(folder_).append(suffix);
  return platform_->PlaySoundFile(path_);
}

}  // namespace kavrel
