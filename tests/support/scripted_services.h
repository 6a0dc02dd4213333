// SPDX-License-Identifier: MIT
// A reproducible stand-in for the frame loop's services, for tests and benchmarks.
//
// ScriptedServices answers the three questions the rules ask (is a key held,
// a random number, play a sound) from a script, and writes down every call.
//
// Keys. By default no key is held. Hold()/Release() keep a set of keys that
// stay held until released. SetKeyScript() installs a callback asked on every
// query instead: it gets the current frame number and the virtual-key code
// (kavrel::vkey) and returns whether the key is down. A callback may also
// change the game record it captured, which is how a test makes something
// happen "while the frame waits" between two key queries.
//
// Frames. The services cannot see where a frame begins, so the caller says
// so with NextFrame(); frame() numbers the frames from 0. The log records the
// frame of every call. RunFrame() does BeginFrameRules, ApplyFrameRules and
// NextFrame() in one go.
//
// Random numbers. ScriptRandom() queues values that are handed out first, in
// order, exactly as given (even outside [0, 1), for tests that want that).
// After the queue runs dry the numbers come from std::mt19937 with the seed
// given to the constructor: uniform in [0, 1) as float, built from the top 24
// bits of one draw, so 1.0f never comes out.
//
// Sound. RequestSound() records the suffix and returns sound_result()
// (1 unless SetSoundResult() says otherwise).
//
// Recording. log() holds every call since construction or ClearLog(); the
// helpers below filter it. Turn recording off with SetRecording(false) for
// long runs that only need the counters.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rules/frame_rules.h"
#include "rules/game_state.h"

namespace kavrel::test {

inline constexpr std::uint32_t kDefaultSeed = 20240601u;

struct ServiceCall {
  enum class Kind { kKey, kRandom, kSound };
  Kind kind;
  int frame;
  int key = 0;         // kKey: the virtual-key code asked for
  bool held = false;   // kKey: the answer given
  float value = 0.0f;  // kRandom: the number handed out
  std::string suffix;  // kSound: the path suffix asked for
};

class ScriptedServices final : public FrameServices {
 public:
  using KeyScript = std::function<bool(int frame, int virtualKey)>;

  explicit ScriptedServices(std::uint32_t seed = kDefaultSeed);

  bool KeyHeld(int virtualKey) override;
  float RandomSource() override;
  std::int32_t RequestSound(std::string_view suffix) override;

  void Hold(int virtualKey);
  void Release(int virtualKey);
  void ReleaseAll();
  void SetKeyScript(KeyScript script);  // an empty script returns to the held set

  void ScriptRandom(std::vector<float> values);
  void SetSoundResult(std::int32_t result) { sound_result_ = result; }
  std::int32_t sound_result() const { return sound_result_; }

  void NextFrame() { ++frame_; }
  int frame() const { return frame_; }
  void RunFrame(GameState& state);

  void SetRecording(bool on) { recording_ = on; }
  void ClearLog() { log_.clear(); }
  const std::vector<ServiceCall>& log() const { return log_; }

  // Filters of the log; frame -1 means every frame.
  std::vector<int> KeyQueries(int frame = -1) const;
  std::vector<std::string> SoundRequests(int frame = -1) const;
  int RandomDraws(int frame = -1) const;

  // Running totals, kept even while recording is off.
  long long total_key_queries() const { return total_keys_; }
  long long total_random_draws() const { return total_draws_; }
  long long total_sound_requests() const { return total_sounds_; }

 private:
  void Record(ServiceCall call);

  std::mt19937 generator_;
  std::set<int> held_;
  KeyScript key_script_;
  std::deque<float> scripted_random_;
  std::int32_t sound_result_ = 1;
  int frame_ = 0;
  bool recording_ = true;
  std::vector<ServiceCall> log_;
  long long total_keys_ = 0, total_draws_ = 0, total_sounds_ = 0;
};

}  // namespace kavrel::test
