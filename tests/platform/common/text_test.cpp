// SPDX-License-Identifier: MIT
// The UTF-8 decoder on file names that may be any bytes, and the walk over
// the pieces of a separated list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/split.h"
#include "platform/common/utf8.h"

namespace common {
namespace {

// The loop has no step of its own: NextCodePoint moves the position on, and must do so by at least
// one byte even on broken input, or this would never end.
std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t at = 0; at < text.size();) out.push_back(NextCodePoint(text, at));
  return out;
}

TEST(Utf8, DecodesValidSequencesAndTakesEveryOtherByteForItself) {
  constexpr char32_t b = kBrokenByte;
  // Some literals are split before the letter a because a hex escape takes every hex digit that
  // follows, so "\x80a" would be read as one escape.
  const struct {
    const char* what;
    std::string text;
    std::vector<char32_t> decoded;
  } cases[] = {
      {"ASCII", "Ab", {U'A', U'b'}},
      {"two, three and four bytes",
       "\xC3\xA4\xE6\x97\xA5\xF0\x9F\x8E\xAE",
       {0xE4, 0x65E5, 0x1F3AE}},
      {"a stray continuation byte",
       "\x80"
       "a",
       {b + 0x80, U'a'}},
      {"a sequence cut short",
       "\xE6\x97"
       "a",
       {b + 0xE6, b + 0x97, U'a'}},
      {"cut short at the end", "\xF0\x9F\x8E", {b + 0xF0, b + 0x9F, b + 0x8E}},
      {"an overlong form of '/'", "\xC0\xAF", {b + 0xC0, b + 0xAF}},
      {"an overlong three-byte form", "\xE0\x80\xAF", {b + 0xE0, b + 0x80, b + 0xAF}},
      {"a surrogate", "\xED\xA0\x80", {b + 0xED, b + 0xA0, b + 0x80}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {b + 0xF4, b + 0x90, b + 0x80, b + 0x80}},
      {"the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
      {"a byte no sequence starts with", "\xFF\xFE", {b + 0xFF, b + 0xFE}},
  };
  // A broken sequence costs one entry for each of its bytes, not one for the whole: E6 97 followed
  // by a gives three entries, and the a survives.
  for (const auto& c : cases) EXPECT_EQ(Decode(c.text), c.decoded) << c.what;
}

TEST(Split, VisitsEveryPieceInOrderAndStopsWhenAsked) {
  // There is always one piece more than there are separators: the three colons of "a::b:" give
  // four pieces, two of them empty, and an empty text gives one empty piece.
  const struct {
    std::string text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"/usr/bin:/bin", {"/usr/bin", "/bin"}},
      {"a::b:", {"a", "", "b", ""}},
      {"", {""}},
      {":", {"", ""}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> pieces;
    // The result is true because this visitor never asks to stop.
    EXPECT_TRUE(ForEachPart(c.text, ':', [&](std::string_view piece) {
      pieces.emplace_back(piece);
      return true;
    }));
    EXPECT_EQ(pieces, c.pieces) << c.text;
  }
  std::vector<std::string> seen;
  // The piece at which the visitor returns false has itself been visited, so "stop" is recorded
  // while "c" is not, and the walk reports false.
  EXPECT_FALSE(ForEachPart("a:stop:c", ':', [&](std::string_view piece) {
    seen.emplace_back(piece);
    return piece != "stop";
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "stop"}));
}

}  // namespace
}  // namespace common
