// SPDX-License-Identifier: MIT
// The play area in pixels: the main window's client area, the back buffer
// and every frame drawn into them.
#pragma once

namespace kavrel {

inline constexpr int kPlayWidth = 300;
inline constexpr int kPlayHeight = 330;

}  // namespace kavrel
