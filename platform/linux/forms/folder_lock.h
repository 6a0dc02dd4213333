// SPDX-License-Identifier: MIT
// One copy of the game per working folder. Two copies in one folder would
// break each other: the one that ends first deletes the background the
// other still draws from. A lock on a file in the folder tells a second copy
// that the first is there; the kernel lets go of it when a copy ends, even
// by a crash, so nothing stale ever keeps the game from starting.
#pragma once

#include <string>
#include <string_view>

namespace forms::internal {

// The lock file's name in the folder, from the program's title.
std::string LockFileName(std::string_view app_title);

// Takes the lock of folder for the rest of the run. False when another
// running copy holds it; true when this copy does, or when the folder takes
// no lock file (read-only, say: then it takes no pictures either, and the
// game says so when it first needs them).
bool HoldFolder(const std::string& folder, std::string_view app_title);

// HoldFolder for the game's own folder. True also where that cannot be told
// or made ready: the game reports it where it first needs its files.
bool HoldGameFolder(std::string_view app_title);

}  // namespace forms::internal
