// SPDX-License-Identifier: MIT
// One copy of the game per working folder. Two copies in one folder would
// break each other: the one that ends first deletes the background the
// other still draws from. A lock on a file in the folder tells a second copy
// that the first is there; the kernel lets go of it when a copy ends, even
// by a crash, so nothing stale ever keeps the game from starting.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace forms::internal {

// The lock file's name in the folder, from the program's title.
std::string LockFileName(std::string_view app_title);

// Who holds a working folder: this copy, or another copy that runs there.
struct FolderHolder {
  bool mine = true;
  pid_t other = 0;  // the other copy's process id, 0 where it did not say
};

// Takes the lock of folder for the rest of the run and notes this copy's
// process id in it. Mine also when this program took it before, and when
// the folder takes no lock file
// (read-only, say: then it takes no pictures either, and the game says so
// when it first needs them).
FolderHolder HoldFolder(const std::string& folder, std::string_view app_title);

// HoldFolder for the game's own folder. Mine also where that cannot be told
// or made ready: the game reports it where it first needs its files.
FolderHolder HoldGameFolder(std::string_view app_title);

}  // namespace forms::internal
