// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>

namespace kavrel::assetgen {

// Where everything lies in the two sheets, by first pixel and size.
namespace layout {
inline constexpr QRect kCraftLevel{0, 0, 60, 50};
inline constexpr QRect kCraftLeft{60, 0, 60, 50};
inline constexpr QRect kCraftRight{120, 0, 60, 50};
inline constexpr QRect kCraftWreck{180, 0, 60, 50};
inline constexpr QRect kEnemyFirst{0, 50, 82, 50};
inline constexpr QRect kEnemySecond{164, 50, 82, 50};
inline constexpr QRect kBoss{0, 100, 91, 100};
inline constexpr QRect kBossWreck{91, 100, 91, 100};
inline constexpr QRect kPlayerShot{182, 100, 6, 20};
inline constexpr QRect kPlayerShotAnd{182, 106, 6, 20};
inline constexpr QRect kEnemyShot{188, 100, 30, 30};
inline constexpr QRect kEnemyShotAnd{188, 130, 31, 30};
inline constexpr int kSheetWidth = 246;
inline constexpr int kSheetHeight = 200;
}  // namespace layout

struct Sheets {
  QImage sprites;  // black around every shape
  QImage masks;    // black inside every shape, white around it
};

Sheets build_sheets();

}  // namespace kavrel::assetgen
