// SPDX-License-Identifier: MIT
#include "graphics/null_platform.h"

#include <utility>

#include "graphics/surfaces.h"

namespace kavrel {

NullPlatform::NullPlatform(std::string app_path, win::DWORD step)
    : pump_step(step), app_path_(std::move(app_path)) {
  window_dc_ = win::CreateCompatibleDC(0);
  window_bm_ = win::CreateCompatibleBitmap(window_dc_, kPlayWidth, kPlayHeight);
  win::SelectObject(window_dc_, window_bm_);
}

NullPlatform::~NullPlatform() {
  // The surface first: a bitmap still selected into it would not be deleted.
  win::DeleteDC(window_dc_);
  win::DeleteObject(window_bm_);
}

bool NullPlatform::KeyHeld(int virtualKey) {
  (void)virtualKey;
  return false;
}

// Answered as played: nobody listens.
std::int32_t NullPlatform::PlaySoundFile(const std::string& path) {
  (void)path;
  return 1;
}

}  // namespace kavrel
