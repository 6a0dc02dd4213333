// SPDX-License-Identifier: MIT
// The point-in-rectangle test used for the craft touching the enemy.
#include "rules/frame_rules.h"

namespace kavrel {

// All four bounds count as inside: a craft corner that just touches the
// enemy's edge is a collision.
Flag Within(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
            std::int32_t y3) {
  const bool inside = x2 <= x1 && x1 <= x3 && y2 <= y1 && y1 <= y3;
  return inside ? kTrue : kFalse;
}

}  // namespace kavrel
