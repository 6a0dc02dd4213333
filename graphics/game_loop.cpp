// SPDX-License-Identifier: MIT
// NewGame and the frame loop.
//
// The loop runs on the program's one thread and lets window events run only
// while it waits for a frame's deadline, so a New Game chosen during a game
// (F2, or the menu) arrives here nested inside the running loop's wait.
// Running that new game to its end right there would nest one more loop per
// F2: a player holding F2 through the keyboard's auto-repeat would pile up
// stack frames, surfaces and unfinished games until something gave way, and
// each interrupted game would come back later to play its end sequence over
// the new game's final screen. So a New Game chosen while a loop runs on the
// same record only resets the record, makes the new surfaces and shows the
// window, then hands the game to the running loop and returns. The loop
// notices the change of game when the event pump gives control back, drops
// the rest of the interrupted frame and starts the new game's first frame at
// once. The interrupted game ends quietly, there being nothing left of it,
// and the nesting never gets deeper than one New Game inside the pump.
//
// The wait sleeps in the event loop until an event or the deadline instead
// of asking the pump over and over, so a game costs a few per cent of a
// processor rather than a whole one. A paused game sleeps the same way,
// with no deadline, until the player or a New Game wakes it.
#include <cstdint>

#include "graphics/frame_drawing.h"
#include "graphics/graphics.h"
#include "graphics/rule_services.h"
#include "graphics/surfaces.h"
#include "rules/frame_rules.h"
#include "rules/game_state.h"

namespace kavrel {
namespace {

constexpr win::DWORD kFramePeriod = 10;
constexpr std::int32_t kFirstRow = 282;
constexpr std::int32_t kWrapRow = 16;  // a row this low is never drawn
constexpr std::int16_t kBossDestroyedHits = 10;

// What a loop shares with a New Game chosen during its frames.
struct RunningGame {
  GameState* state;
  GamePlatform* platform;
  std::uint64_t generation;  // counts the games this loop has been handed
  RuleServices services;
  RunningGame* outer;  // a loop on another record further out, if any
  bool paused = false;
  win::DWORD paused_at = 0;  // the clock when the pause began
};

RunningGame* running_games = nullptr;

RunningGame* FindRunning(const GameState& state) {
  for (RunningGame* game = running_games; game != nullptr; game = game->outer) {
    if (game->state == &state) return game;
  }
  return nullptr;
}

class RunningScope {
 public:
  explicit RunningScope(RunningGame& game) : game_(game) { running_games = &game; }
  ~RunningScope() { running_games = game_.outer; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  RunningGame& game_;
};

// The clock is an unsigned millisecond count that wraps every 49.7 days and
// passes the signed range halfway there. Working out the difference in
// unsigned arithmetic and reading it as signed keeps the 10 ms frame across
// both wraps; the deadline itself is kept in the record as the signed value
// the rest of the game reads.
std::int32_t DeadlineAfter(win::DWORD start) {
  return static_cast<std::int32_t>(start + kFramePeriod);
}

bool BeforeDeadline(win::DWORD now, std::int32_t deadline) {
  return static_cast<std::int32_t>(now - static_cast<win::DWORD>(deadline)) < 0;
}

void Scroll(GameState& state) {
  --state.BKmove;
  if (state.BKmove <= kWrapRow) state.BKmove = kFirstRow;
}

// Sleeps through a pause, waking for each event, and puts the frame back
// before every sleep: whatever woke the loop may have repainted the window.
// False when a New Game took this loop over meanwhile.
bool SitOutPause(RunningGame& game, std::uint64_t generation) {
  while (game.paused) {
    // The window shows its Picture again wherever it is repainted from
    // outside; the back buffer still holds the last frame to put back.
    game.platform->ShowFrozenFrame(game.state->bbDC);
    game.platform->WaitForAnyEvent();
    if (game.generation != generation) return false;
  }
  return true;
}

// Lets the events run at least once, then until the deadline, reading the
// deadline afresh each time since a handler may have moved it. False when a
// New Game took this loop over meanwhile.
bool WaitForDeadline(RunningGame& game, std::uint64_t generation) {
  do {
    game.platform->WaitForEvents(static_cast<win::DWORD>(game.state->moveNext));
    if (game.generation != generation) return false;
    if (!SitOutPause(game, generation)) return false;
  } while (BeforeDeadline(game.platform->Clock(), game.state->moveNext));
  return true;
}

void RunFrames(RunningGame& game) {
  GameState& state = *game.state;
  for (;;) {
    const std::uint64_t generation = game.generation;
    GamePlatform& platform = *game.platform;
    const win::DWORD start = platform.Clock();
    state.moveNext = DeadlineAfter(start);
    platform.FrameStarted(start);
    BeginFrameRules(state);
    DrawFrame(state, platform);
    Scroll(state);
    if (!WaitForDeadline(game, generation)) continue;  // the new game's first frame
    ApplyFrameRules(state, game.services);
    if (state.GameOver == kTrue) return;
  }
}

// The pause shows the end picture for a while with the window standing still.
// It leaves the two counters where counting 10,000 times 200 passes would.
void BusyPause(GameState& state, GamePlatform& platform) {
  platform.HoldEndPicture();
  state.bossKill = 10001;
  state.Yalien = 201;
  state.GameOver = kTrue;
}

void EndSequence(RunningGame& game) {
  GameState& state = *game.state;
  GamePlatform& platform = *game.platform;
  if (state.meDie == kTrue) {
    DrawCrash(state, platform);
    state.snd = game.services.RequestSound("\\crash.wav");
  }
  if (state.bossKill >= kBossDestroyedHits) {
    DrawBossDestroyed(state, platform);
  }
  if (state.meDie == kTrue || state.bossKill >= kBossDestroyedHits) platform.Rumble();
  BusyPause(state, platform);
  DrawFinalScreen(state, platform, state.meDie == kTrue);
}

void GameLoop(RunningGame& game) {
  {
    RunningScope scope(game);
    RunFrames(game);
  }
  EndSequence(game);
  game.platform->GameEnded();
}

}  // namespace

void NewGame(GameState& state, GamePlatform& platform) {
  ResetPlayField(state);
  CreateSurfaces(state, platform);
  platform.ShowWindow();

  if (RunningGame* running = FindRunning(state)) {
    if (running->paused) {
      running->paused = false;
      running->platform->ShowPaused(false);
    }
    running->platform->GameEnded();
    running->platform = &platform;
    running->services.StartGame(platform);
    ++running->generation;
    platform.GameStarted();
    return;
  }

  RunningGame game{&state, &platform, 0, RuleServices{}, running_games};
  game.services.StartGame(platform);
  platform.GameStarted();
  GameLoop(game);
}

bool GameRunning(const GameState& state) { return FindRunning(state) != nullptr; }

bool GamePaused(const GameState& state) {
  const RunningGame* game = FindRunning(state);
  return game != nullptr && game->paused;
}

void PauseGame(GameState& state) {
  RunningGame* game = FindRunning(state);
  if (game == nullptr || game->paused) return;
  game->paused = true;
  game->paused_at = game->platform->Clock();
  game->platform->ShowPaused(true);
}

// The deadline moves on by as long as the pause lasted, so the frame gets
// the rest of its time and no more.
void ResumeGame(GameState& state) {
  RunningGame* game = FindRunning(state);
  if (game == nullptr || !game->paused) return;
  game->paused = false;
  const win::DWORD paused_for = game->platform->Clock() - game->paused_at;
  state.moveNext = static_cast<std::int32_t>(static_cast<win::DWORD>(state.moveNext) + paused_for);
  game->platform->ShowPaused(false);
}

}  // namespace kavrel
