// SPDX-License-Identifier: MIT
// kavrel_autoplay OUTPUT-FOLDER ASSET-FOLDER
//
// Plays the game with the autopilot on a memory window and writes real
// frames of it: the boss in play twice, the crash picture and, when the pilot
// wins, the boss-destroyed picture. The random source is seeded, so the same
// command makes the same pictures.
#include <QApplication>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include "graphics/graphics.h"
#include "rules/game_state.h"
#include "tools/autoplay/autopilot.h"
#include "tools/autoplay/autoplay_platform.h"
#include "tools/autoplay/game_pictures.h"
#include "tools/autoplay/window_picture.h"

namespace kavrel::autoplay {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 20261222u;
// Five minutes of game time: a game still going then is ended with Escape.
constexpr int kFrameLimit = 30000;
constexpr int kBossSettleFrames = 12;    // the boss in, not just arriving
constexpr int kSecondShotDistance = 40;  // frames between the two boss pictures
constexpr int kKillsBeforeCrash = 3;     // the crash game plays a little first

// A shot counts once it is clear of whoever fired it: a shot just launched
// is still hidden under the craft or the boss.
bool PlayerShotInFlight(const GameState& s) {
  return s.PfireVisible == kTrue && s.playerFireY1 > 0 && s.playerFireY1 + 20 < s.playerY1;
}

bool EnemyShotInFlight(const GameState& s) {
  return s.elFireVisible == kTrue && s.elFireY1 > s.AlienY1 + s.alHeight && s.elFireY1 + 31 < 330;
}

bool BothShotsInFlight(const GameState& s) { return PlayerShotInFlight(s) && EnemyShotInFlight(s); }

struct Result {
  int frames = 0;
  int first_boss_frame = -1;
  int kills = 0;
  int boss_hits = 0;
  bool crashed = false;
  bool won = false;
  bool boss_pictures = false;
};

class PictureRun {
 public:
  PictureRun(fs::path out, std::string pictures)
      : out_(std::move(out)), pictures_(std::move(pictures)) {}

  Result PlayForTheBoss() {
    GameState state{};
    Autopilot pilot(Autopilot::Mode::kPlay);
    AutoplayPlatform platform(state, pilot, pictures_, kSeed);
    Result result;
    int boss_frames = 0;
    int first_picture_frame = -1;
    platform.on_frame_drawn = [&] {
      if (platform.frames() > kFrameLimit) pilot.SetMode(Autopilot::Mode::kEndGame);
      if (state.boss != kTrue) return;
      if (result.first_boss_frame < 0) result.first_boss_frame = platform.frames();
      ++boss_frames;
      if (state.AlienY1 <= 30 || boss_frames < kBossSettleFrames) return;
      if (first_picture_frame < 0 && BothShotsInFlight(state)) {
        Save(platform, "boss-in-play.png");
        first_picture_frame = platform.frames();
      } else if (first_picture_frame >= 0 && !result.boss_pictures &&
                 platform.frames() - first_picture_frame >= kSecondShotDistance &&
                 BothShotsInFlight(state)) {
        Save(platform, "boss-in-play-2.png");
        result.boss_pictures = true;
      }
    };
    platform.on_end_picture = [&] { SaveEndPicture(state, platform); };
    NewGame(state, platform);
    ReleaseSurfaces(state);
    result.frames = platform.frames();
    result.kills = state.elKillCount;
    result.crashed = state.meDie == kTrue;
    result.won = boss_hits_at_end_ >= 10;
    result.boss_hits = boss_hits_at_end_;
    return result;
  }

  // A game the pilot plays for a while and then loses on purpose, when the
  // one for the boss did not end in a crash.
  void PlayToCrash() {
    GameState state{};
    Autopilot pilot(Autopilot::Mode::kPlay);
    AutoplayPlatform platform(state, pilot, pictures_, kSeed + 1);
    platform.on_frame_drawn = [&] {
      if (state.elKillCount >= kKillsBeforeCrash) pilot.SetMode(Autopilot::Mode::kFlyIntoFire);
      if (platform.frames() > kFrameLimit) pilot.SetMode(Autopilot::Mode::kEndGame);
    };
    platform.on_end_picture = [&] { SaveEndPicture(state, platform); };
    NewGame(state, platform);
    ReleaseSurfaces(state);
    std::printf("crash game: %d frames, %d enemies down, %s\n", platform.frames(),
                static_cast<int>(state.elKillCount), state.meDie == kTrue ? "crashed" : "no crash");
  }

 private:
  void Save(const AutoplayPlatform& platform, const char* name) {
    const fs::path file = out_ / name;
    SaveWindowPicture(platform.window(), file.string());
    std::printf("%s: frame %d\n", file.c_str(), platform.frames());
  }

  // The end sequence pauses with its picture on the window and then writes
  // the hit counter over, so the count is taken here.
  void SaveEndPicture(const GameState& state, const AutoplayPlatform& platform) {
    boss_hits_at_end_ = state.bossKill;
    if (state.meDie == kTrue) Save(platform, "crash.png");
    if (state.bossKill >= 10) Save(platform, "boss-destroyed.png");
  }

  fs::path out_;
  std::string pictures_;
  int boss_hits_at_end_ = 0;
};

int Run(const fs::path& out, const fs::path& assets) {
  fs::create_directories(out);
  GamePictures pictures(assets);
  PictureRun run(out, pictures.folder());
  const Result result = run.PlayForTheBoss();
  std::printf("boss game: %d frames, boss from frame %d, %d enemies down, %d boss hits, %s\n",
              result.frames, result.first_boss_frame, result.kills, result.boss_hits,
              result.won       ? "won"
              : result.crashed ? "crashed"
                               : "ended with Escape");
  if (!result.crashed) run.PlayToCrash();
  std::fflush(stdout);
  if (!result.boss_pictures) {
    std::fprintf(stderr,
                 "kavrel_autoplay: the boss was never in play long enough for both pictures\n");
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace kavrel::autoplay

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kavrel_autoplay OUTPUT-FOLDER ASSET-FOLDER\n");
    return 2;
  }
  // Nothing is shown on a screen, so no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  try {
    return kavrel::autoplay::Run(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kavrel_autoplay: %s\n", error.what());
    return 1;
  }
}
