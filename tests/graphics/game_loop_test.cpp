// SPDX-License-Identifier: MIT
// Whole games run by NewGame on real surfaces, with a platform whose clock,
// pump and keys the test drives.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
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

  const std::vector<std::string> first_frame =
      {
          "window dc", "show",   "clock",  "frame",  "window dc",  // surfaces, shown, frame drawn
          "pump",      "clock",  "pump",   "clock",  "pump",      "clock", "pump",
          "clock",     "pump",   "clock",  "pump",   "clock",     "pump",  "clock",
          "pump",      "clock",  "pump",   "clock",  "pump",      "clock", "key 37",
          "key 39",    "key 38", "key 40", "key 32", "key 27",  // the rules, after the wait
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
  EXPECT_EQ(platform.frame_starts, (std::vector<win::DWORD>{1000, 1010, 1020, 1046, 1056, 1066}));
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
    {"craft destroyed", [](GameState& s, int f) { f == 3 ? Collide(s) : void(s.AlienY1 = -100); },
     true, false, 0},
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
    p.on_end_hold = [&] {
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
    EXPECT_EQ(p.end_holds, 1);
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
  EXPECT_EQ(platform.end_holds, 1);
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
  EXPECT_EQ(platform.end_holds, 1);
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
  EXPECT_EQ(again.end_holds, 1);
  EXPECT_EQ(state.bossKill, 10001);
}

// Waits as the real platform does: a wait sleeps until its deadline, or
// until the next event when the test sends one every event_every ms, then
// lets the events run (the fake's pump with its handler). A paused game's
// wait sleeps paused_wake ms for its event.
class WaitingPlatform final : public GamePlatform {
 public:
  WaitingPlatform(FakePlatform& fake, GameState& state) : fake_(fake), state_(state) {
    fake_.pump_step = 0;
  }

  win::DWORD event_every = 0;  // 0: nothing comes before a deadline
  win::DWORD paused_wake = 100;

  std::vector<std::int32_t> deadlines;  // of every wait, in order
  int paused_waits = 0;
  int plain_pumps = 0;  // pumps that did not wait
  int keys_asked = 0;
  std::vector<bool> shown_paused;
  int rumbles = 0;
  int end_holds_before_rumble = -1;

  win::DWORD Clock() override { return fake_.Clock(); }
  void PumpEvents() override {
    ++plain_pumps;
    fake_.PumpEvents();
  }
  bool KeyHeld(int virtualKey) override {
    ++keys_asked;
    return fake_.KeyHeld(virtualKey);
  }
  float Random() override { return fake_.Random(); }
  std::int32_t PlaySoundFile(const std::string& path) override { return fake_.PlaySoundFile(path); }
  win::HDC WindowDC() override { return fake_.WindowDC(); }
  void ShowWindow() override { fake_.ShowWindow(); }
  std::string AppPath() override { return fake_.AppPath(); }
  void HoldEndPicture() override { fake_.HoldEndPicture(); }
  void GameStarted() override { fake_.GameStarted(); }
  void FrameStarted(win::DWORD now) override {
    waits_in_frame_ = 0;
    fake_.FrameStarted(now);
  }
  void GameEnded() override { fake_.GameEnded(); }

  void WaitForEvents(win::DWORD deadline) override {
    if (Stuck(deadline)) return;
    deadlines.push_back(static_cast<std::int32_t>(deadline));
    const auto ahead = static_cast<std::int32_t>(deadline - fake_.now);
    if (ahead > 0) {
      const auto step = static_cast<win::DWORD>(ahead);
      fake_.now += event_every != 0 && event_every < step ? event_every : step;
    }
    fake_.PumpEvents();
  }
  void WaitForAnyEvent() override {
    ++paused_waits;
    fake_.now += paused_wake;
    fake_.PumpEvents();
    if (paused_waits == kStuck) {
      ADD_FAILURE() << "still paused after " << kStuck << " waits";
      ResumeGame(state_);
    }
  }
  void ShowPaused(bool paused) override { shown_paused.push_back(paused); }
  void Rumble() override {
    ++rumbles;
    end_holds_before_rumble = fake_.end_holds;
  }

 private:
  static constexpr int kStuck = 1000;
  static constexpr std::size_t kLongestGame = 1'000'000;  // waits, about three hours of play

  // A loop that never gets past its wait would fill the memory with
  // deadlines. After kStuck waits in one frame, or kLongestGame in all, the
  // test fails and the game is ended by its record, with the clock past the
  // deadline; a loop that goes on waiting even so is stopped.
  bool Stuck(win::DWORD deadline) {
    ++waits_in_frame_;
    if (waits_in_frame_ < kStuck && deadlines.size() < kLongestGame) return false;
    if (waits_given_up_ == 0) {
      ADD_FAILURE() << "stuck after " << waits_in_frame_ << " waits in a frame and "
                    << deadlines.size() << " in all";
    }
    if (++waits_given_up_ > kStuck) {
      std::fputs("the game loop still waits after its game was ended\n", stderr);
      std::abort();
    }
    state_.GameOver = kTrue;
    fake_.now = deadline + 10;
    return true;
  }

  FakePlatform& fake_;
  GameState& state_;
  int waits_in_frame_ = 0;
  int waits_given_up_ = 0;
};

// Every field of the record, to see that nothing of it changed.
auto Fields(const GameState& s) {
  return std::tie(s.bgDC, s.bgBM, s.moveNext, s.GameOver, s.BKmove, s.bbDC, s.bbBM, s.PlayerDC,
                  s.PlayerBM, s.PlayermaskDC, s.PlayermaskBM, s.playerX1, s.playerY1, s.PlayerImgX1,
                  s.AlienX1, s.AlienY1, s.AlienDirection, s.pathx, s.playerFireX1, s.playerFireY1,
                  s.PfireVisible, s.elFireX1, s.elFireY1, s.elFireVisible, s.alienLastfire,
                  s.elKillCount, s.Xalien, s.Yalien, s.alHeight, s.alWidth, s.boss, s.bossKill,
                  s.meDie, s.snd);
}

// A repaint from outside: the window shows something other than the game.
void PaintOver(win::HDC window) {
  const win::HDC dc = win::CreateCompatibleDC(0);
  const win::HBITMAP black = win::CreateCompatibleBitmap(dc, 300, 330);
  win::SelectObject(dc, black);
  win::BitBlt(window, 0, 0, 300, 330, dc, 0, 0, win::SRCCOPY);
  win::DeleteDC(dc);
  win::DeleteObject(black);
}

class WaitingGameLoop : public GameLoop {
 protected:
  WaitingPlatform waiting{platform, state};
};

// With nothing to handle, one wait a frame sleeps to the deadline; a frame
// whose drawing ran past its deadline still lets the events run once. The
// clock's wraps change nothing.
TEST_F(WaitingGameLoop, EachFrameSleepsOnceToItsDeadline) {
  for (const win::DWORD start :
       {win::DWORD{1000}, win::DWORD{0xFFFFFFF0}, win::DWORD{0x7FFFFFF0}}) {
    SCOPED_TRACE(start);
    FakePlatform fake(folder.str());
    WaitingPlatform p(fake, state);
    fake.now = start;
    fake.keys = EscapeAt(6);
    fake.on_pump = [&](int) { KeepEnemyAway(); };
    int drawings = 0;
    fake.on_window_dc = [&] {
      if (++drawings == 4) fake.now += 25;  // frame 3's drawing
    };
    NewGame(state, p);

    const auto at = [start](int ms) { return start + static_cast<win::DWORD>(ms); };
    EXPECT_EQ(fake.frame_starts,
              (std::vector<win::DWORD>{at(0), at(10), at(20), at(45), at(55), at(65)}));
    const auto deadline = [&](int ms) { return static_cast<std::int32_t>(at(ms)); };
    EXPECT_EQ(p.deadlines, (std::vector<std::int32_t>{deadline(10), deadline(20), deadline(30),
                                                      deadline(55), deadline(65), deadline(75)}));
    EXPECT_EQ(fake.pumps_in_frame, (std::vector<int>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(p.plain_pumps, 0) << "the loop never asks the pump without waiting";
  }
}

// An event wakes the wait early: the loop waits again, for the deadline as
// it stands now, since the handler may have moved it.
TEST_F(WaitingGameLoop, AnEventWakesTheWaitAndItSleepsOnToTheCurrentDeadline) {
  waiting.event_every = 4;
  platform.keys = EscapeAt(3);
  bool moved = false;
  platform.on_pump = [&](int frame) {
    KeepEnemyAway();
    if (frame == 2 && !moved) moved = true, state.moveNext += 5;
  };
  NewGame(state, waiting);

  EXPECT_EQ(platform.frame_starts, (std::vector<win::DWORD>{1000, 1010, 1025}));
  EXPECT_EQ(waiting.deadlines,
            (std::vector<std::int32_t>{1010, 1010, 1010,  // 1004, 1008, 1010
                                       1020, 1025, 1025, 1025, 1035, 1035, 1035}));
}

// Paused in the middle of frame 3 with Left and Space held: a second of
// waiting runs no frame, asks no key, plays no sound and changes nothing in
// the record or on the window; a repaint from outside gets the frozen frame
// back, also one in the round that paused. Resumed, frame 3 waits out the
// 6 ms it had left and frame 4 follows 10 ms after, not in a rush to catch
// up.
TEST_F(WaitingGameLoop, APausedGameStandsStillAndResumesWithTheTimeItHadLeft) {
  waiting.event_every = 4;
  platform.keys = [](int frame, int vk) {
    return vk == vkey::kLeft || vk == vkey::kSpace || (vk == vkey::kEscape && frame == 5);
  };
  GameState at_pause{};
  Canvas frozen;
  int keys_at_pause = 0;
  std::size_t sounds_at_pause = 0;
  bool paused_once = false;
  platform.on_pump = [&](int frame) {
    if (GamePaused(state)) {
      EXPECT_EQ(platform.frames, 3);
      EXPECT_TRUE(Fields(state) == Fields(at_pause)) << "paused wait " << waiting.paused_waits;
      EXPECT_EQ(FirstDifference(Window(), frozen), "") << "paused wait " << waiting.paused_waits;
      EXPECT_EQ(waiting.keys_asked, keys_at_pause);
      EXPECT_EQ(platform.sounds.size(), sounds_at_pause);
      if (waiting.paused_waits == 5) PaintOver(platform.window());
      if (waiting.paused_waits == 10) ResumeGame(state);
      return;
    }
    KeepEnemyAway();
    if (frame == 3 && !paused_once) {
      paused_once = true;
      PauseGame(state);
      at_pause = state;
      frozen = Window();
      PaintOver(platform.window());  // a repaint handled in the same round
      keys_at_pause = waiting.keys_asked;
      sounds_at_pause = platform.sounds.size();
    }
  };
  NewGame(state, waiting);

  EXPECT_EQ(waiting.paused_waits, 10);
  EXPECT_EQ(waiting.shown_paused, (std::vector<bool>{true, false}));
  EXPECT_EQ(platform.frame_starts, (std::vector<win::DWORD>{1000, 1010, 1020, 2030, 2040}));
  // Frame 3 woke at 1024 and paused there; a second later it sleeps on to
  // 2030 (two waits), then the rules run once and the game goes on.
  EXPECT_EQ(std::vector<std::int32_t>(waiting.deadlines.begin() + 6, waiting.deadlines.begin() + 9),
            (std::vector<std::int32_t>{1030, 2030, 2030}));
  EXPECT_GT(waiting.keys_asked, keys_at_pause) << "the frames after the pause read the keys";
  EXPECT_FALSE(GamePaused(state));
}

// New Game chosen while paused takes over at once: its first frame comes
// straight after, from the start positions, and the window no longer says
// paused.
TEST_F(WaitingGameLoop, NewGameWhilePausedStartsItsGameUnpaused) {
  std::int16_t craft_x_in_new_first_frame = 0;
  int new_game_frames = 0;
  platform.keys = [&](int, int vk) {
    return vk == vkey::kLeft || (vk == vkey::kEscape && new_game_frames == 3);
  };
  platform.on_pump = [&](int frame) {
    KeepEnemyAway();
    if (GamePaused(state)) {
      if (waiting.paused_waits == 2 && platform.games_started == 1) {
        NewGame(state, waiting);
        EXPECT_FALSE(GamePaused(state));
      }
      return;
    }
    if (frame == 3 && new_game_frames == 0 && waiting.paused_waits == 0) PauseGame(state);
    if (frame > 3 && frame - 3 > new_game_frames) {
      new_game_frames = frame - 3;
      if (new_game_frames == 1) craft_x_in_new_first_frame = state.playerX1;
    }
  };
  NewGame(state, waiting);

  EXPECT_EQ(waiting.paused_waits, 2);
  EXPECT_EQ(waiting.shown_paused, (std::vector<bool>{true, false}));
  EXPECT_EQ(craft_x_in_new_first_frame, 125);
  EXPECT_EQ(new_game_frames, 3);
  // Paused at frame 3's deadline, 1030, for two waits of 100 ms; then the
  // new game's frames one after the other.
  EXPECT_EQ(platform.frame_starts, (std::vector<win::DWORD>{1000, 1010, 1020, 1230, 1240, 1250}));
  EXPECT_EQ(platform.games_started, 2);
  EXPECT_EQ(platform.games_ended, 2);
  EXPECT_EQ(platform.end_holds, 1);
}

// Only a game running its frames pauses: not before any game, not in the
// end sequence, not after it. Pausing twice is one pause, and resuming a
// game that is not paused leaves its deadline alone.
TEST_F(WaitingGameLoop, PauseAndResumeOutOfTurnChangeNothing) {
  PauseGame(state);
  EXPECT_FALSE(GameRunning(state));
  EXPECT_FALSE(GamePaused(state));

  platform.keys = EscapeAt(3);
  std::int32_t deadline_before = 0, deadline_after = 0;
  platform.on_pump = [&](int frame) {
    KeepEnemyAway();
    EXPECT_TRUE(GameRunning(state));
    if (frame == 1 && deadline_before == 0) {
      deadline_before = state.moveNext;
      ResumeGame(state);
      deadline_after = state.moveNext;
    }
    if (frame == 2 && !GamePaused(state) && waiting.paused_waits == 0) {
      PauseGame(state);
      PauseGame(state);
    }
    if (GamePaused(state) && waiting.paused_waits == 3) ResumeGame(state);
  };
  bool running_in_end_sequence = true;
  platform.on_end_hold = [&] {
    running_in_end_sequence = GameRunning(state);
    PauseGame(state);
  };
  NewGame(state, waiting);
  PauseGame(state);

  EXPECT_EQ(deadline_after, deadline_before);
  EXPECT_FALSE(running_in_end_sequence);
  EXPECT_EQ(waiting.paused_waits, 3);
  EXPECT_EQ(waiting.shown_paused, (std::vector<bool>{true, false}));
  EXPECT_FALSE(GamePaused(state));
}

// The pads shake once, with the end picture up, when the craft or the boss
// is destroyed; Escape ends a game without.
TEST_F(WaitingGameLoop, TheGamepadsRumbleWhenTheCraftOrTheBossIsDestroyed) {
  for (const Ending& e : kEndings) {
    SCOPED_TRACE(e.name);
    FakePlatform fake(folder.str());
    WaitingPlatform p(fake, state);
    fake.keys = e.crash || e.boss_destroyed ? std::function<bool(int, int)>() : EscapeAt(3);
    fake.on_pump = [&](int frame) { e.play(state, frame); };
    NewGame(state, p);
    EXPECT_EQ(p.rumbles, e.crash || e.boss_destroyed ? 1 : 0);
    if (p.rumbles > 0) {
      EXPECT_EQ(p.end_holds_before_rumble, 0);
    }
  }
}

}  // namespace
}  // namespace kavrel::test
