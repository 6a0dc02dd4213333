// SPDX-License-Identifier: MIT
#include "graphics/frame_drawing.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/sprite_sheets.h"
#include "graphics/surfaces.h"
#include "platform/winapi/winapi.h"

namespace kavrel {
namespace {

// A blit argument: either a number or a field of the record, read when the
// blit runs so that every frame draws the record as it stands.
class Value {
 public:
  // Not explicit: the tables below read as the rows they are.
  constexpr Value(int constant) : constant_(constant) {}
  constexpr Value(std::int16_t GameState::*field) : narrow_(field) {}
  constexpr Value(std::int32_t GameState::*field) : wide_(field) {}

  int Of(const GameState& state) const {
    if (narrow_ != nullptr) return state.*narrow_;
    if (wide_ != nullptr) return state.*wide_;
    return constant_;
  }

  constexpr bool operator==(const Value&) const = default;

 private:
  int constant_ = 0;
  std::int16_t GameState::*narrow_ = nullptr;
  std::int32_t GameState::*wide_ = nullptr;
};

enum class Target { kBackBuffer, kWindow };

struct Blit {
  Target target;
  Value x, y, width, height;
  Handle GameState::*source;
  Value from_x, from_y;
  win::DWORD rop;
};

using G = GameState;
constexpr auto kBack = Target::kBackBuffer;
constexpr auto kWin = Target::kWindow;
constexpr int kW = kPlayWidth;
constexpr int kH = kPlayHeight;

// The craft's frames share their size; which one is drawn is PlayerImgX1.
constexpr int kCraftW = sheet::kCraftLevel.width;
constexpr int kCraftH = sheet::kCraftLevel.height;
constexpr sheet::Rect kWreck = sheet::kCraftWreck;
constexpr sheet::Rect kBossWreck = sheet::kBossWreck;
constexpr sheet::Rect kShot = sheet::kPlayerShot;
constexpr sheet::Rect kShotAnd = sheet::kPlayerShotAnd;
constexpr sheet::Rect kEnemyShot = sheet::kEnemyShot;
constexpr sheet::Rect kEnemyShotAnd = sheet::kEnemyShotAnd;
constexpr sheet::Rect kLost = sheet::kFinalScreenLost;
constexpr sheet::Rect kOther = sheet::kFinalScreenOther;

// Every moving thing goes on in two passes: AND with its mask (white around
// the shape, black inside), then OR its picture (black around the shape).
// The aircraft take their masks from the mask sheet, the shots from the
// sprite sheet itself. The enemy's mask is always the one at x 0, whichever
// of the two enemy types is flying.
constexpr Blit kFrame[] = {
    {kBack, 0, 0, kW, kH, &G::bgDC, 0, &G::BKmove, win::SRCCOPY},
    {kBack, &G::elFireX1, &G::elFireY1, kEnemyShotAnd.width, kEnemyShotAnd.height, &G::PlayerDC,
     kEnemyShotAnd.x, kEnemyShotAnd.y, win::SRCAND},
    {kBack, &G::elFireX1, &G::elFireY1, kEnemyShot.width, kEnemyShot.height, &G::PlayerDC,
     kEnemyShot.x, kEnemyShot.y, win::SRCPAINT},
    {kBack, &G::AlienX1, &G::AlienY1, &G::alWidth, &G::alHeight, &G::PlayermaskDC, 0, &G::Yalien,
     win::SRCAND},
    {kBack, &G::AlienX1, &G::AlienY1, &G::alWidth, &G::alHeight, &G::PlayerDC, &G::Xalien,
     &G::Yalien, win::SRCPAINT},
    {kBack, &G::playerFireX1, &G::playerFireY1, kShotAnd.width, kShotAnd.height, &G::PlayerDC,
     kShotAnd.x, kShotAnd.y, win::SRCAND},
    {kBack, &G::playerFireX1, &G::playerFireY1, kShot.width, kShot.height, &G::PlayerDC, kShot.x,
     kShot.y, win::SRCPAINT},
    {kBack, &G::playerX1, &G::playerY1, kCraftW, kCraftH, &G::PlayermaskDC, &G::PlayerImgX1, 0,
     win::SRCAND},
    {kBack, &G::playerX1, &G::playerY1, kCraftW, kCraftH, &G::PlayerDC, &G::PlayerImgX1, 0,
     win::SRCPAINT},
    // One copy to the window, so it never shows a half-built frame.
    {kWin, 0, 0, kW, kH, &G::bbDC, 0, 0, win::SRCCOPY},
};

constexpr Blit kCrash[] = {
    {kWin, 0, 0, kW, kH, &G::bgDC, 0, &G::BKmove, win::SRCCOPY},
    {kWin, &G::AlienX1, &G::AlienY1, &G::alWidth, &G::alHeight, &G::PlayermaskDC, 0, &G::Yalien,
     win::SRCAND},
    {kWin, &G::AlienX1, &G::AlienY1, &G::alWidth, &G::alHeight, &G::PlayerDC, &G::Xalien,
     &G::Yalien, win::SRCPAINT},
    {kWin, &G::playerX1, &G::playerY1, kWreck.width, kWreck.height, &G::PlayermaskDC, kWreck.x,
     kWreck.y, win::SRCAND},
    {kWin, &G::playerX1, &G::playerY1, kWreck.width, kWreck.height, &G::PlayerDC, kWreck.x,
     kWreck.y, win::SRCPAINT},
};

// The boss wreck sits beside the boss in both sheets, on the boss's rows:
// the rules leave the boss's size and row in the record.
constexpr Blit kBossDestroyed[] = {
    {kWin, 0, 0, kW, kH, &G::bgDC, 0, &G::BKmove, win::SRCCOPY},
    {kWin, &G::AlienX1, &G::AlienY1, &G::alWidth, &G::alHeight, &G::PlayermaskDC, kBossWreck.x,
     &G::Yalien, win::SRCAND},
    {kWin, &G::AlienX1, &G::AlienY1, &G::alWidth, &G::alHeight, &G::PlayerDC, kBossWreck.x,
     &G::Yalien, win::SRCPAINT},
    {kWin, &G::playerX1, &G::playerY1, kCraftW, kCraftH, &G::PlayermaskDC, &G::PlayerImgX1, 0,
     win::SRCAND},
    {kWin, &G::playerX1, &G::playerY1, kCraftW, kCraftH, &G::PlayerDC, &G::PlayerImgX1, 0,
     win::SRCPAINT},
};

// The second column of the background: a lost game ends on its top, any
// other end on its bottom.
constexpr Blit kFinalScreenWon[] = {
    {kWin, 0, 0, kOther.width, kOther.height, &G::bgDC, kOther.x, kOther.y, win::SRCCOPY}};
constexpr Blit kFinalScreenLost[] = {
    {kWin, 0, 0, kLost.width, kLost.height, &G::bgDC, kLost.x, kLost.y, win::SRCCOPY}};

// A mask and the picture that follows it at the same place: the platform
// can draw the two passes in one.
bool IsSpritePair(const Blit& mask, const Blit& picture) {
  return mask.rop == win::SRCAND && picture.rop == win::SRCPAINT && mask.target == picture.target &&
         mask.x == picture.x && mask.y == picture.y;
}

win::BlitSource SourceOf(const Blit& b, const GameState& state) {
  return {state.*b.source, b.from_x.Of(state), b.from_y.Of(state), b.width.Of(state),
          b.height.Of(state)};
}

void Run(std::span<const Blit> blits, const GameState& state, GamePlatform& platform) {
  const win::HDC window = platform.WindowDC();
  for (std::size_t i = 0; i < blits.size(); ++i) {
    const Blit& b = blits[i];
    const win::HDC target = b.target == Target::kWindow ? window : state.bbDC;
    if (i + 1 < blits.size() && IsSpritePair(b, blits[i + 1])) {
      win::SpriteBlt(target, b.x.Of(state), b.y.Of(state), SourceOf(b, state),
                     SourceOf(blits[++i], state));
      continue;
    }
    win::BitBlt(target, b.x.Of(state), b.y.Of(state), b.width.Of(state), b.height.Of(state),
                state.*b.source, b.from_x.Of(state), b.from_y.Of(state), b.rop);
  }
}

}  // namespace

void DrawFrame(const GameState& state, GamePlatform& platform) { Run(kFrame, state, platform); }

void DrawCrash(const GameState& state, GamePlatform& platform) { Run(kCrash, state, platform); }

void DrawBossDestroyed(const GameState& state, GamePlatform& platform) {
  Run(kBossDestroyed, state, platform);
}

void DrawFinalScreen(const GameState& state, GamePlatform& platform, bool lost) {
  Run(lost ? std::span<const Blit>(kFinalScreenLost) : std::span<const Blit>(kFinalScreenWon),
      state, platform);
}

}  // namespace kavrel
