// SPDX-License-Identifier: MIT
// Sheets drawn to be read by eye, for the pictures the drawing test keeps as
// checksums: every rectangle of the sprite sheet a diamond of its own colour
// inside a frame of it, the masks black exactly over the diamonds, and a
// background striped every ten rows, red above row 282 of its second column
// and green below. A rectangle taken from the wrong place shows as a cut
// diamond or a stranger's colour; the checksums were recorded from pictures
// looked at that way. The rectangles are written out here, not taken from
// the game's layout, so that a wrong one typed into the game fails.
#pragma once

#include <cstdint>

#include "tests/graphics/test_sheets.h"

namespace kavrel::test {

Sheets PictureFixtureSheets();

// FNV-1a over the pixels, row by row: one number for a whole picture.
std::uint64_t Checksum(const Canvas& canvas);

}  // namespace kavrel::test
