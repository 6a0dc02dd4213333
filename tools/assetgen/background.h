// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "graphics/sprite_sheets.h"

namespace kavrel::assetgen {

namespace strip {
inline constexpr int kWidth = sheet::kBackgroundWidth;
inline constexpr int kHeight = sheet::kBackgroundHeight;
inline constexpr int kPeriod = 266;  // rows after which the scenery repeats
inline constexpr int kPhase = 16;    // row 16 starts a period, and so does row 282
}  // namespace strip

// Left half: the scrolling scenery; right half: the two final screens.
QImage BuildBackground();

// The scenery alone, periodic in y, for other pictures that want it.
QImage Scenery(int width, int height, int x_offset);

}  // namespace kavrel::assetgen
