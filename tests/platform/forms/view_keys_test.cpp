// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "platform/forms/forms_core.h"

namespace {

using forms::ViewKey;
using forms::internal::ViewCap;
using forms::internal::ViewKeyOf;
using forms::internal::ViewPress;

// The view keys, and the near misses that must stay with the game or the
// menus: Alt+Plus, Ctrl+Alt+Enter, a plain Plus or Enter, the logo key,
// auto-repeat.
TEST(ViewKeyTest, ZoomAndFullscreenKeysOnly) {
  const std::pair<ViewPress, std::optional<ViewKey>> cases[] = {
      {{ViewCap::kPlus, true}, ViewKey::kZoomIn},
      {{ViewCap::kMinus, true}, ViewKey::kZoomOut},
      {{ViewCap::kZero, true}, ViewKey::kZoomReset},
      {{ViewCap::kF11}, ViewKey::kFullScreen},
      {{ViewCap::kEnter, false, true}, ViewKey::kFullScreen},
      {{ViewCap::kPlus}, std::nullopt},
      {{ViewCap::kPlus, false, true}, std::nullopt},
      {{ViewCap::kZero}, std::nullopt},
      {{ViewCap::kEnter}, std::nullopt},
      {{ViewCap::kEnter, true, true}, std::nullopt},
      {{ViewCap::kF11, true}, std::nullopt},
      {{ViewCap::kPlus, true, false, true}, std::nullopt},
      {{ViewCap::kPlus, true, false, false, true}, std::nullopt},
      {{ViewCap::kF11, false, false, false, true}, std::nullopt},
      {{ViewCap::kOther, true}, std::nullopt},
  };
  for (const auto& [press, expected] : cases) {
    EXPECT_EQ(ViewKeyOf(press), expected)
        << "cap " << static_cast<int>(press.cap) << " ctrl " << press.ctrl << " alt " << press.alt
        << " logo " << press.logo << " repeat " << press.repeat;
  }
}

}  // namespace
