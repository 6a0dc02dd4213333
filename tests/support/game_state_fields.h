// SPDX-License-Identifier: MIT
// The record's fields by name, for comparing two records and for readable failures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/game_state.h"

namespace kavrel::test {

// Every numeric field, in declaration order, widened to 64 bits.
inline std::vector<std::pair<std::string_view, std::int64_t>> NumericFields(const GameState& s) {
  // This list is written by hand, so a numeric field added to the record stays out of every
  // comparison until it gets an entry here. The names are views of string literals and stay valid
  // after the returned vector is gone.
  return {{"bgDC", s.bgDC},
          {"bgBM", s.bgBM},
          {"moveNext", s.moveNext},
          {"GameOver", s.GameOver},
          {"BKmove", s.BKmove},
          {"bbDC", s.bbDC},
          {"bbBM", s.bbBM},
          {"PlayerDC", s.PlayerDC},
          {"PlayerBM", s.PlayerBM},
          {"PlayermaskDC", s.PlayermaskDC},
          {"PlayermaskBM", s.PlayermaskBM},
          {"playerX1", s.playerX1},
          {"playerY1", s.playerY1},
          {"PlayerImgX1", s.PlayerImgX1},
          {"AlienX1", s.AlienX1},
          {"AlienY1", s.AlienY1},
          {"pathx", s.pathx},
          {"playerFireX1", s.playerFireX1},
          {"playerFireY1", s.playerFireY1},
          {"PfireVisible", s.PfireVisible},
          {"elFireX1", s.elFireX1},
          {"elFireY1", s.elFireY1},
          {"elFireVisible", s.elFireVisible},
          {"alienLastfire", s.alienLastfire},
          {"elKillCount", s.elKillCount},
          {"Xalien", s.Xalien},
          {"Yalien", s.Yalien},
          {"alHeight", s.alHeight},
          {"alWidth", s.alWidth},
          {"boss", s.boss},
          {"bossKill", s.bossKill},
          {"meDie", s.meDie},
          {"snd", s.snd}};
}

// The names of the fields in which two records differ; empty when they agree.
inline std::vector<std::string> DifferingFields(const GameState& a, const GameState& b) {
  std::vector<std::string> names;
  const auto fa = NumericFields(a);
  const auto fb = NumericFields(b);
  // Both lists come from the same initializer, so index i means the same field in each and one
  // size bounds both.
  for (std::size_t i = 0; i < fa.size(); ++i) {
    if (fa[i].second != fb[i].second) {
      // A playerX1 of 121 against 119 reads "playerX1 121 vs 119". The view has to become a string
      // first, because it can't be joined to one with +.
      names.push_back(std::string(fa[i].first) + " " + std::to_string(fa[i].second) + " vs " +
                      std::to_string(fb[i].second));
    }
  }
  // The one text field compared here has no numeric entry. The quotes make an empty direction or a
  // stray blank visible in a failure message.
  if (a.AlienDirection != b.AlienDirection) {
    names.push_back("AlienDirection \"" + a.AlienDirection + "\" vs \"" + b.AlienDirection + "\"");
  }
  // Numeric differences come first, in list order, and the text field last.
  return names;
}

}  // namespace kavrel::test
