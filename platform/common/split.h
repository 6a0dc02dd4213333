// SPDX-License-Identifier: MIT
// Walking a text piece by piece between separators: PATH's folders, a path's
// names, a registry key's names, a list of hex bytes.
#pragma once

#include <string_view>

namespace common {

// Calls part(piece) for every piece of `text` between `separator`s, in
// order, empty ones included ("a::b" has three pieces, "" has one). `part`
// returns true to go on; ForEachPart returns false when it stopped early.
template <class Part>
bool ForEachPart(std::string_view text, char separator, Part&& part) {
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find(separator, at);
    if (!part(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at))) {
      return false;
    }
    if (end == std::string_view::npos) return true;
    at = end + 1;
  }
}

}  // namespace common
