// SPDX-License-Identifier: MIT
// Whole games run by NewGame on real surfaces, with a platform whose clock,
// pump and keys the test drives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "rules/frame_rules.h"
#include "rules/game_state.h"
#include "tests/graphics/expected_pictures.h"
#include "tests/graphics/fake_platform.h"
#include "tests/graphics/test_sheets.h"

namespace kavrel::test {
namespace {

using ::testing::Test;

std::function<bool(int, int)> EscapeAt(int frame) {
  return [frame](int f, int vk) { return vk == vkey::kEscape && f == frame; };
}

class GameLoop : public Test {
 protected:
  void SetUp() override { WriteSheets(folder.path(), sheets); }
  void TearDown() override { ReleaseSurfaces(state); }

  // A handler in the pump keeps the enemy hidden high above the field, so a
  // game lasts as long as the test wants and ends only as the test says.
  void KeepEnemyAway() { state.AlienY1 = -100; }

  Pixel ReadPixel(int x, int y) {
    const win::COLORREF ref = win::GetPixel(platform.window(), x, y);
    return (ref & 0xFF) << 16 | (ref & 0xFF00) | (ref >> 16 & 0xFF);
  }
  Canvas Window() { return ReadDC(platform.window(), 300, 330); }

  TempFolder folder;
  Sheets sheets;
  FakePlatform platform{folder.str()};
  GameState state{};
};

TEST_F(GameLoop, OneFrameRunsItsStepsInOrder) {
  platform.keep_log = true;
  platform.keys = EscapeAt(1);
  platform.on_pump = [&](int) {
    KeepEnemyAway();
    EXPECT_EQ(state.moveNext, 1010);
    EXPECT_EQ(state.BKmove, 281) << "scrolled after the drawing";
    EXPECT_EQ(BackgroundRow(ReadPixel(0, 0)), 282) << "drawn before the wait";
  };
  NewGame(state, platform);

  const std::vector<std::string> first_frame = {
      "window dc", "show", "clock", "frame", "window dc",  // surfaces, shown, frame drawn
      "pump", "clock", "pump", "clock", "pump", "clock", "pump", "clock", "pump", "clock",
      "pump", "clock", "pump", "clock", "pump", "clock", "pump", "clock", "pump", "clock",
      "key 37", "key 39", "key 38", "key 40", "key 32", "key 27",  // the rules, after the wait
  };
  ASSERT_GE(platform.log.size(), first_frame.size());
  EXPECT_EQ(std::vector<std::string>(platform.log.begin(),
                                     platform.log.begin() + static_cast<long>(first_frame.size())),
            first_frame);
  EXPECT_EQ(platform.frames, 1);
  EXPECT_EQ(platform.shows, 1);
}

// The rules at the top of a frame come before its drawing: the boss that
// BeginFrameRules brings on is already in the frame that follows.
TEST_F(GameLoop, TheFrameShowsTheBossSwitchOfItsOwnTop) {
  platform.keys = EscapeAt(2);
  int x = 0, y = 0, row = 0;
  Pixel seen = 0;
  platform.on_pump = [&](int frame) {
    if (frame == 1) state.elKillCount = 15, state.AlienY1 = 100;
    if (frame == 2 && row == 0) {
      // A point of the boss beyond an ordinary enemy's 82 columns.
      x = state.AlienX1 + 85, y = state.AlienY1 + 80, row = state.BKmove + 1;
      seen = ReadPixel(x, y);
    }
  };
  NewGame(state, platform);
  EXPECT_EQ(seen, (BackgroundPixel(x, row + y) & MaskPixel(85, 180)) | SpritePixel(85, 180));
}

TEST_F(GameLoop, BackgroundRowsCycleFrom282DownTo17) {
  std::vector<int> rows;
  platform.keys = EscapeAt(534);
  platform.on_pump = [&](int frame) {
    KeepEnemyAway();
    if (static_cast<int>(rows.size()) < frame) rows.push_back(BackgroundRow(ReadPixel(0, 0)));
  };
  NewGame(state, platform);

  ASSERT_EQ(rows.size(), 534u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i], 282 - static_cast<int>(i % 266)) << "frame " << i + 1;
  }
  EXPECT_EQ(rows[265], 17);
  EXPECT_EQ(rows[266], 282);
}

TEST_F(GameLoop, FramesKeepTheirPeriodAndALateFramePumpsOnce) {
  int frame_being_drawn = 0;
  platform.keys = EscapeAt(6);
  platform.on_pump = [&](int) { KeepEnemyAway(); };
  platform.on_window_dc = [&] {
    // Frame 3's drawing takes 25 ms.
    if (++frame_being_drawn == 4) platform.now += 25;
  };
  NewGame(state, platform);

  EXPECT_EQ(platform.pumps_in_frame, (std::vector<int>{10, 10, 1, 10, 10, 10}));
  EXPECT_EQ(platform.frame_starts,
            (std::vector<win::DWORD>{1000, 1010, 1020, 1046, 1056, 1066}));
}

TEST_F(GameLoop, ClockWrapsKeepTheFramePeriod) {
  for (const win::DWORD start : {win::DWORD{0xFFFFFFF0}, win::DWORD{0x7FFFFFF8}}) {
    SCOPED_TRACE(start);
    FakePlatform p(folder.str());
    p.now = start;
    p.keys = EscapeAt(5);
    std::vector<std::int32_t> deadlines;
    p.on_pump = [&](int frame) {
      KeepEnemyAway();
      if (static_cast<int>(deadlines.size()) < frame) deadlines.push_back(state.moveNext);
    };
    NewGame(state, p);

    ASSERT_EQ(p.frame_starts.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
      const win::DWORD frame_start = start + static_cast<win::DWORD>(10 * i);
      EXPECT_EQ(p.frame_starts[i], frame_start);
      EXPECT_EQ(deadlines[i], static_cast<std::int32_t>(frame_start + 10));
      EXPECT_EQ(p.pumps_in_frame[i], 10);
    }
  }
}

// The win test at the top of a frame ends the game, but only after that
// frame has been drawn, waited for and given to the rules.
TEST_F(GameLoop, TheFrameWhoseTopEndsTheGameStillRunsInFull) {
  std::vector<int> keys_asked(4, 0);
  platform.keys = [&](int frame, int) {
    ++keys_asked[static_cast<std::size_t>(frame)];
    return false;
  };
  platform.on_pump = [&](int frame) {
    KeepEnemyAway();
    if (frame == 2) state.bossKill = 10;
  };
  NewGame(state, platform);
  EXPECT_EQ(platform.frames, 3);
  EXPECT_EQ(platform.pumps_in_frame[2], 10);
  EXPECT_EQ(keys_asked[3], 6);
}

struct Ending {
  const char* name;
  std::function<void(GameState&, int frame)> play;  // a handler in frame's pump
  bool crash, boss_destroyed;
  int final_row;
};

// The craft meets the enemy: the rules' collision test ends the game.
void Collide(GameState& s) { s.AlienX1 = s.playerX1, s.AlienY1 = s.playerY1; }

const Ending kEndings[] = {
    {"craft destroyed",
     [](GameState& s, int f) { f == 3 ? Collide(s) : void(s.AlienY1 = -100); }, true, false, 0},
    {"tenth hit on the boss",
     [](GameState& s, int f) {
       s.AlienY1 = -100;
       if (f == 3) s.bossKill = 10;
     },
     false, true, 282},
    {"tenth hit on the boss, then the craft destroyed",
     [](GameState& s, int f) {
       s.AlienY1 = -100;
       if (f == 3) s.bossKill = 10;
       if (f == 4) Collide(s);
     },
     true, true, 0},
    {"escape", [](GameState& s, int) { s.AlienY1 = -100; }, false, false, 282},
};

TEST_F(GameLoop, EndsOnePictureSoundAndFinalScreenPerEnding) {
  for (const Ending& e : kEndings) {
    SCOPED_TRACE(e.name);
    FakePlatform p(folder.str());
    p.keys = e.crash || e.boss_destroyed ? std::function<bool(int, int)>() : EscapeAt(3);

    int row_after_last_frame = 0;
    std::string at_sound, at_pause;
    p.on_pump = [&](int frame) {
      e.play(state, frame);
      row_after_last_frame = state.BKmove;
    };
    p.on_sound = [&] {
      at_sound = FirstDifference(ReadDC(p.window(), 300, 330), ExpectedCrash(sheets, state));
      EXPECT_EQ(BackgroundRow(ReadDC(p.window(), 1, 1).At(0, 0)), row_after_last_frame)
          << "the crash picture uses the row the next frame would have drawn";
    };
    p.on_pause = [&] {
      const Canvas shown = ReadDC(p.window(), 300, 330);
      at_pause = e.boss_destroyed ? FirstDifference(shown, ExpectedBossDestroyed(sheets, state))
                 : e.crash        ? FirstDifference(shown, ExpectedCrash(sheets, state))
                                  : "";
      if (!e.crash && !e.boss_destroyed) {
        // No end picture: the last frame is still what the window shows.
        EXPECT_EQ(FirstDifference(shown, ReadDC(state.bbDC, 300, 330)), "");
      }
    };
    NewGame(state, p);

    EXPECT_EQ(p.sounds, e.crash ? std::vector<std::string>{folder.str() + "\\crash.wav"}
                                : std::vector<std::string>{});
    EXPECT_EQ(at_sound, "");
    EXPECT_EQ(at_pause, "");
    EXPECT_EQ(p.pauses, 1);
    EXPECT_EQ(FirstDifference(ReadDC(p.window(), 300, 330),
                              ExpectedFinalScreen(sheets, e.final_row == 0)),
              "");
    EXPECT_EQ(state.bossKill, 10001);
    EXPECT_EQ(state.Yalien, 201);
    EXPECT_EQ(state.GameOver, kTrue);
    EXPECT_EQ(state.meDie, e.crash ? kTrue : kFalse);
  }
}

TEST_F(GameLoop, ShotSoundsAreNamedFromTheFolder) {
  platform.keys = [](int frame, int vk) {
    return (vk == vkey::kSpace && frame == 2) || (vk == vkey::kEscape && frame == 3);
  };
  platform.on_pump = [&](int) { KeepEnemyAway(); };
  NewGame(state, platform);
  EXPECT_EQ(platform.sounds, std::vector<std::string>{folder.str() + "\\Fire.wav"});
}

// A New Game chosen in the wait starts from the start positions at once and
// the interrupted game leaves nothing behind: one end, one pause, one final
// screen.
TEST_F(GameLoop, NewGameDuringAGameStartsAtOnceAndTheOldOneEndsQuietly) {
  std::vector<int> rows;
  int recorded_frame = 0;
  std::int16_t craft_x_in_new_first_frame = 0;
  platform.keys = [](int frame, int vk) {
    return (vk == vkey::kLeft && frame <= 5) || (vk == vkey::kEscape && frame == 8);
  };
  platform.on_pump = [&](int frame) {
    if (recorded_frame != frame) {
      recorded_frame = frame;
      rows.push_back(BackgroundRow(ReadPixel(0, 0)));
      if (frame == 6) craft_x_in_new_first_frame = state.playerX1;
      if (frame == 5) {
        state.meDie = kTrue;  // whatever the old game was up to goes with it
        NewGame(state, platform);
      }
    }
    KeepEnemyAway();
  };
  NewGame(state, platform);

  // Five frames of the old game, the switch in the fifth frame's wait, then
  // the new game's frames from row 282 with the craft where a game starts:
  // nothing of the interrupted frame ran on the new game.
  EXPECT_EQ(rows, (std::vector<int>{282, 281, 280, 279, 278, 282, 281, 280}));
  EXPECT_EQ(craft_x_in_new_first_frame, 125);
  EXPECT_EQ(platform.pumps_in_frame[4], 1) << "the old frame's wait ends with the switch";
  EXPECT_EQ(platform.shows, 2);
  EXPECT_EQ(platform.pauses, 1);
  EXPECT_TRUE(platform.sounds.empty());
  EXPECT_EQ(platform.games_started, 2);
  EXPECT_EQ(platform.games_ended, 2);
  EXPECT_EQ(platform.max_pump_depth, 1);
  EXPECT_EQ(state.meDie, kFalse);
  EXPECT_EQ(FirstDifference(Window(), ExpectedFinalScreen(sheets, false)), "");
}

TEST_F(GameLoop, NewGameHeldDownThroughAutoRepeatStaysBounded) {
  constexpr int kPresses = 5000;
  int presses = 0;
  platform.on_pump = [&](int) {
    if (presses < kPresses) {
      ++presses;
      NewGame(state, platform);
    }
    KeepEnemyAway();
  };
  platform.keys = [&](int, int vk) { return vk == vkey::kEscape && presses == kPresses; };
  NewGame(state, platform);

  EXPECT_EQ(presses, kPresses);
  EXPECT_EQ(platform.max_pump_depth, 1);
  EXPECT_EQ(platform.pauses, 1);
  EXPECT_EQ(platform.shows, kPresses + 1);
  EXPECT_EQ(FirstDifference(Window(), ExpectedFinalScreen(sheets, false)), "");
}

TEST_F(GameLoop, AGameStartsAndEndsWithoutAMaskSheet) {
  std::filesystem::remove(folder.path() / "Kavrel mask.bmp");
  platform.keys = EscapeAt(3);
  platform.on_pump = [&](int) { KeepEnemyAway(); };
  NewGame(state, platform);
  EXPECT_EQ(platform.frames, 3);
  EXPECT_EQ(state.PlayermaskBM, 0u);
  EXPECT_EQ(FirstDifference(Window(), ExpectedFinalScreen(sheets, false)), "");
}

// Two games one after the other: the second makes a new set and draws its
// first frame from the top row again.
TEST_F(GameLoop, ASecondGameStartsAfresh) {
  platform.keys = EscapeAt(4);
  platform.on_pump = [&](int) { KeepEnemyAway(); };
  NewGame(state, platform);

  FakePlatform again(folder.str());
  again.keys = EscapeAt(1);
  int first_row = -1;
  again.on_pump = [&](int) {
    KeepEnemyAway();
    first_row = BackgroundRow(ReadDC(again.window(), 1, 1).At(0, 0));
  };
  NewGame(state, again);
  EXPECT_EQ(first_row, 282);
  EXPECT_EQ(again.pauses, 1);
  EXPECT_EQ(state.bossKill, 10001);
}

}  // namespace
}  // namespace kavrel::test
