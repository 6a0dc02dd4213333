// SPDX-License-Identifier: MIT
// Where each picture lies in the three sheets the game draws from. The
// drawing takes its rectangles from here and the asset generator draws its
// sheets to the same places, so the two cannot drift apart. Standard C++
// only: the generator builds without the game's libraries.
#pragma once

namespace kavrel::sheet {

// A rectangle of a sheet by its first pixel and its size.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The sprite sheet, "Kavrel.bmp": the aircraft black around their shapes,
// the two shots beside the boss with the AND sources of their mask passes.
inline constexpr int kSpriteWidth = 246;
inline constexpr int kSpriteHeight = 200;
inline constexpr Rect kCraftLevel{0, 0, 60, 50};
inline constexpr Rect kCraftLeft{60, 0, 60, 50};
inline constexpr Rect kCraftRight{120, 0, 60, 50};
inline constexpr Rect kCraftWreck{180, 0, 60, 50};
inline constexpr Rect kEnemyFirst{0, 50, 82, 50};
inline constexpr Rect kEnemySecond{164, 50, 82, 50};
inline constexpr Rect kBoss{0, 100, 91, 100};
inline constexpr Rect kBossWreck{91, 100, 91, 100};
inline constexpr Rect kPlayerShot{182, 100, 6, 20};
// Six rows below the shot's picture in the same column: rows 106 to 119
// serve both passes.
inline constexpr Rect kPlayerShotAnd{182, 106, 6, 20};
inline constexpr Rect kEnemyShot{188, 100, 30, 30};
// A column wider than the enemy shot's picture.
inline constexpr Rect kEnemyShotAnd{188, 130, 31, 30};

// The mask sheet, "Kavrel mask.bmp": every aircraft's mask at the place of
// its picture, except that both enemy types take the first type's mask.
inline constexpr int kMaskWidth = 240;
inline constexpr int kMaskHeight = 200;

// The background, "bg.bmp": the scrolling strip in the first column, the two
// final screens in the second.
inline constexpr int kBackgroundWidth = 600;
inline constexpr int kBackgroundHeight = 612;
inline constexpr Rect kFinalScreenLost{300, 0, 300, 330};     // the craft destroyed
inline constexpr Rect kFinalScreenOther{300, 282, 300, 330};  // the boss down, or Escape

}  // namespace kavrel::sheet
