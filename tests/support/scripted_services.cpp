// SPDX-License-Identifier: MIT
#include "tests/support/scripted_services.h"

#include <utility>

namespace kavrel::test {

// Answers the frame rules' questions from prepared input and keeps a log that tests filter
// afterwards. Each answer comes from a callback or the held set, from a queue or the generator, or
// from a fixed result; the call then raises its total and goes through Record. Entries carry the
// current frame number, so a caller that runs the rules without RunFrame has to advance it for the
// per-frame filters to tell frames apart.
ScriptedServices::ScriptedServices(std::uint32_t seed) : generator_(seed) {}

bool ScriptedServices::KeyHeld(int virtualKey) {
  // An installed script replaces the held set entirely. It runs before this query is counted or
  // logged, so a script that reads the log sees earlier calls only.
  const bool held = key_script_ ? key_script_(frame_, virtualKey) : held_.count(virtualKey) > 0;
  ++total_keys_;
  Record({ServiceCall::Kind::kKey, frame_, virtualKey, held, 0.0f, {}});
  return held;
}

float ScriptedServices::RandomSource() {
  float value;
  // Queued values leave the generator untouched, so the seeded sequence isn't shifted by them.
  if (!scripted_random_.empty()) {
    value = scripted_random_.front();
    scripted_random_.pop_front();
  } else {
    // 24 bits fill a float's mantissa exactly, so the largest value is 1 - 2^-24.
    value = static_cast<float>(generator_() >> 8) * 0x1p-24f;
  }
  ++total_draws_;
  Record({ServiceCall::Kind::kRandom, frame_, 0, false, value, {}});
  return value;
}

std::int32_t ScriptedServices::RequestSound(std::string_view suffix) {
  ++total_sounds_;
  Record({ServiceCall::Kind::kSound, frame_, 0, false, 0.0f, std::string(suffix)});
  return sound_result_;
}

void ScriptedServices::Hold(int virtualKey) { held_.insert(virtualKey); }
void ScriptedServices::Release(int virtualKey) { held_.erase(virtualKey); }
void ScriptedServices::ReleaseAll() { held_.clear(); }
void ScriptedServices::SetKeyScript(KeyScript script) { key_script_ = std::move(script); }

void ScriptedServices::ScriptRandom(std::vector<float> values) {
  // Appends behind values not yet drawn instead of replacing them.
  scripted_random_.insert(scripted_random_.end(), values.begin(), values.end());
}

void ScriptedServices::RunFrame(GameState& state) {
  // The frame number moves last, so calls from both rule steps are logged under the same frame.
  BeginFrameRules(state);
  ApplyFrameRules(state, *this);
  NextFrame();
}

void ScriptedServices::Record(ServiceCall call) {
  if (recording_) log_.push_back(std::move(call));
}

std::vector<int> ScriptedServices::KeyQueries(int frame) const {
  std::vector<int> keys;
  for (const ServiceCall& call : log_) {
    // Any negative frame switches the frame test off, not only -1.
    if (call.kind == ServiceCall::Kind::kKey && (frame < 0 || call.frame == frame)) {
      keys.push_back(call.key);
    }
  }
  return keys;
}

std::vector<std::string> ScriptedServices::SoundRequests(int frame) const {
  std::vector<std::string> suffixes;
  for (const ServiceCall& call : log_) {
    if (call.kind == ServiceCall::Kind::kSound && (frame < 0 || call.frame == frame)) {
      suffixes.push_back(call.suffix);
    }
  }
  return suffixes;
}

int ScriptedServices::RandomDraws(int frame) const {
  int draws = 0;
  for (const ServiceCall& call : log_) {
    if (call.kind == ServiceCall::Kind::kRandom && (frame < 0 || call.frame == frame)) ++draws;
  }
  return draws;
}

}  // namespace kavrel::test
