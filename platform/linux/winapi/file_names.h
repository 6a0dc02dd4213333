// SPDX-License-Identifier: MIT
// File names written for Windows, found on Linux: "\" and "/" both separate
// folders, and names are matched without regard to case, as Windows would
// find them. Paths are bytes, as the file system keeps them; they need not
// be valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace win {

// The path of the file or folder the name means, with "/" separators.
// - An existing folder at the front whose own name holds a "\" is taken as
//   it is: only what the game joined to it is converted.
// - Folders on the way are taken as written when they exist, else matched
//   without regard to case.
// - The last name is always matched without regard to case, and of several
//   that match the first in byte order wins, whether one matches exactly or
//   not: so writing "Kavrel.bmp" and reading "kavrel.bmp" find the same file
//   even when both are there.
// The name itself with "/" separators when nothing matches.
std::string ResolveFileName(std::string_view path);

// Whether two names are the same without regard to case (Latin, Greek and
// Cyrillic letters); a byte that is not UTF-8 matches only itself.
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace win
