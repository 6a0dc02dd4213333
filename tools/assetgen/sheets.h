// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>

#include "graphics/sprite_sheets.h"

namespace kavrel::assetgen {

// Where everything lies in the two sheets: the game's own layout, as the
// rectangles Qt draws with.
namespace layout {
constexpr QRect ToQRect(sheet::Rect r) { return QRect(r.x, r.y, r.width, r.height); }
inline constexpr QRect kCraftLevel = ToQRect(sheet::kCraftLevel);
inline constexpr QRect kCraftLeft = ToQRect(sheet::kCraftLeft);
inline constexpr QRect kCraftRight = ToQRect(sheet::kCraftRight);
inline constexpr QRect kCraftWreck = ToQRect(sheet::kCraftWreck);
inline constexpr QRect kEnemyFirst = ToQRect(sheet::kEnemyFirst);
inline constexpr QRect kEnemySecond = ToQRect(sheet::kEnemySecond);
inline constexpr QRect kBoss = ToQRect(sheet::kBoss);
inline constexpr QRect kBossWreck = ToQRect(sheet::kBossWreck);
inline constexpr QRect kPlayerShot = ToQRect(sheet::kPlayerShot);
inline constexpr QRect kPlayerShotAnd = ToQRect(sheet::kPlayerShotAnd);
inline constexpr QRect kEnemyShot = ToQRect(sheet::kEnemyShot);
inline constexpr QRect kEnemyShotAnd = ToQRect(sheet::kEnemyShotAnd);
inline constexpr QRect kFinalScreenLost = ToQRect(sheet::kFinalScreenLost);
inline constexpr QRect kFinalScreenOther = ToQRect(sheet::kFinalScreenOther);
// Both sheets are drawn at the sprite sheet's size; the mask sheet needs no
// more than its own, so the wider one serves.
inline constexpr int kSheetWidth = sheet::kSpriteWidth;
inline constexpr int kSheetHeight = sheet::kSpriteHeight;
}  // namespace layout

struct Sheets {
  QImage sprites;  // black around every shape
  QImage masks;    // black inside every shape, white around it
};

Sheets BuildSheets();

}  // namespace kavrel::assetgen
