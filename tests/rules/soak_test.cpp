// SPDX-License-Identifier: MIT
// Thousands of seeded games on one record, played by a mix of random and
// purposeful key presses: every field stays in its range in every frame,
// and the games reach the boss and end in every way there is.
#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "rules/frame_rules.h"
#include "rules/game_state.h"
#include "tests/support/scripted_services.h"

namespace kavrel::test {
namespace {

constexpr int kGames = 3000;
constexpr int kFrameLimit = 20000;  // then the player gives up with Escape

const std::vector<int> kQueryOrder = {vkey::kLeft, vkey::kRight, vkey::kUp,
                                      vkey::kDown, vkey::kSpace, vkey::kEscape};

// A player who keeps to the right of the enemy's underside, so the shot it
// fires goes up into the enemy while the enemy's shot falls to its left.
struct Player {
  std::mt19937 dice;
  double purpose;     // share of frames played on purpose rather than at random
  double escapeRate;  // chance per frame of giving up
  std::set<int> held;

  // Out of the way of a falling shot or a low enemy first, under the enemy otherwise.
  static int TargetX(const GameState& s) {
    const bool shotAbove = s.elFireVisible == kTrue && s.elFireY1 + 31 < s.playerY1 + 50;
    if (shotAbove && s.elFireX1 > s.playerX1 - 4 && s.elFireX1 < s.playerX1 + 64) {
      return s.elFireX1 - s.playerX1 < 30 ? s.elFireX1 + 4 : s.elFireX1 - 64;
    }
    if (s.AlienY1 + s.alHeight >= s.playerY1 - 30) {
      return s.AlienX1 + s.alWidth / 2 > 150 ? -1 : 241;
    }
    return s.AlienX1 + (s.boss == kTrue ? 45 : 42);
  }

  void Steer(const GameState& s, int target) {
    if (s.playerX1 < target - 1) held.insert(vkey::kRight);
    if (s.playerX1 > target + 1) held.insert(vkey::kLeft);
  }

  void Choose(const GameState& s) {
    held.clear();
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (chance(dice) < escapeRate) held.insert(vkey::kEscape);
    if (chance(dice) < purpose) {
      Steer(s, TargetX(s));
      held.insert(vkey::kDown);
      held.insert(vkey::kSpace);
      return;
    }
    for (int key : {vkey::kLeft, vkey::kRight, vkey::kUp, vkey::kDown, vkey::kSpace}) {
      if (chance(dice) < 0.4) held.insert(key);
    }
  }
};

bool IsFlag(Flag f) { return f == kTrue || f == kFalse; }

struct Bounds {
  bool playerShotSeen = false;
  bool enemyShotSeen = false;
  std::int32_t bossRightmost = 219;

  void Check(const GameState& s) {
    ASSERT_TRUE(IsFlag(s.GameOver) && IsFlag(s.PfireVisible) && IsFlag(s.elFireVisible) &&
                IsFlag(s.alienLastfire) && IsFlag(s.boss) && IsFlag(s.meDie));
    ASSERT_TRUE(s.playerX1 >= -1 && s.playerX1 <= 241 && (s.playerX1 & 1) == 1) << s.playerX1;
    ASSERT_TRUE(s.playerY1 >= 0 && s.playerY1 <= 280 && (s.playerY1 & 1) == 0) << s.playerY1;
    ASSERT_TRUE(s.PlayerImgX1 == 0 || s.PlayerImgX1 == 60 || s.PlayerImgX1 == 120);
    ASSERT_TRUE(s.pathx >= 0 && s.pathx <= 3) << s.pathx;
    ASSERT_GE(s.AlienX1, -1);
    if (s.boss == kTrue) {
      bossRightmost = std::max(bossRightmost, s.AlienX1);
    } else {
      ASSERT_LE(s.AlienX1, 219);
    }
    ASSERT_TRUE(s.AlienY1 >= -100 && s.AlienY1 <= 331) << s.AlienY1;
    playerShotSeen = playerShotSeen || s.PfireVisible == kTrue;
    if (playerShotSeen) {
      ASSERT_TRUE(s.playerFireX1 >= 27 && s.playerFireX1 <= 269) << s.playerFireX1;
    }
    ASSERT_TRUE(s.playerFireY1 >= -38 && s.playerFireY1 <= 280) << s.playerFireY1;
    enemyShotSeen = enemyShotSeen || s.elFireVisible == kTrue;
    if (enemyShotSeen) {
      // Beyond 254 only by as far as the boss has drifted along the bottom.
      ASSERT_TRUE(s.elFireX1 >= 30 && s.elFireX1 <= std::max(254, bossRightmost + 36))
          << s.elFireX1;
    }
    ASSERT_TRUE(s.elFireY1 >= -50 && s.elFireY1 <= 436) << s.elFireY1;
    ASSERT_TRUE(s.elKillCount >= 0 && s.elKillCount <= 15) << s.elKillCount;
    ASSERT_TRUE(s.bossKill >= 0 && s.bossKill <= 11) << s.bossKill;
  }
};

void CheckServiceUse(const ScriptedServices& services) {
  ASSERT_EQ(services.KeyQueries(), kQueryOrder);
  ASSERT_LE(services.RandomDraws(), 1);
  ASSERT_LE(services.SoundRequests().size(), 1u);
}

TEST(Soak, SeededGamesStayInRangeAndEndInEveryWay) {
  int collisions = 0, shotDown = 0, escapes = 0, wins = 0, bossGames = 0;
  GameState state{};  // one record for the whole run, as the window keeps it
  Bounds bounds;
  const double purposes[] = {0.0, 0.6, 0.95, 1.0};
  const double escapeRates[] = {0.0, 0.0, 0.002};
  for (int game = 0; game < kGames; ++game) {
    SCOPED_TRACE(testing::Message() << "game " << game);
    ScriptedServices services(static_cast<std::uint32_t>(game) + 1u);
    Player player{std::mt19937(static_cast<std::uint32_t>(game) * 7919u + 3u),
                  purposes[game % 4],
                  escapeRates[game % 3],
                  {}};
    services.SetKeyScript([&player](int, int key) { return player.held.count(key) > 0; });
    ResetPlayField(state);
    bool sawBoss = false;
    for (int frame = 0; state.GameOver == kFalse; ++frame) {
      BeginFrameRules(state);
      ASSERT_NO_FATAL_FAILURE(bounds.Check(state));
      player.Choose(state);
      if (frame >= kFrameLimit) player.held.insert(vkey::kEscape);
      services.ClearLog();
      ApplyFrameRules(state, services);
      ASSERT_NO_FATAL_FAILURE(CheckServiceUse(services));
      ASSERT_EQ(state.alienLastfire, kFalse);
      ASSERT_NO_FATAL_FAILURE(bounds.Check(state));
      sawBoss = sawBoss || state.boss == kTrue;
    }
    bossGames += sawBoss ? 1 : 0;
    if (state.meDie == kTrue) {
      const bool byShot = state.elFireVisible == kFalse && state.elFireY1 == -26;
      (byShot ? shotDown : collisions) += 1;
    } else if (state.bossKill >= 10) {
      ++wins;
    } else {
      ++escapes;
    }
  }
  RecordProperty("collisions", collisions);
  RecordProperty("shot_down", shotDown);
  RecordProperty("escapes", escapes);
  RecordProperty("wins", wins);
  RecordProperty("boss_games", bossGames);
  RecordProperty("boss_rightmost", bounds.bossRightmost);
  EXPECT_GT(collisions, 0);
  EXPECT_GT(shotDown, 0);
  EXPECT_GT(escapes, 0);
  EXPECT_GT(wins, 0);
  EXPECT_GT(bossGames, wins);
}

}  // namespace
}  // namespace kavrel::test
