// SPDX-License-Identifier: MIT
// One copy of the game per working folder. Two copies in one folder break
// each other (the first to end deletes the background the other still
// draws), so the first holds a lock file there for as long as it runs: an
// exclusive handle, which Windows closes when the process ends however it
// ends, so a copy that crashed holds nothing. The file carries the holder's
// process id, so a second copy can bring the first one's window forward.
#pragma once

#include <string>

namespace forms::internal {

// The lock file's name in the working folder.
inline constexpr wchar_t kLockFileName[] = L"kavrel.lock";

// Takes the lock of folder for the rest of the run: true when it is ours
// now (again true when this process took it before), false when another
// process holds it. Throws RuntimeError naming the lock file when it can be
// neither taken nor found held.
bool HoldFolder(const std::string& folder);

// The process id written in the lock file of folder, 0 when none can be read.
unsigned long FolderHolder(const std::string& folder);

// Brings the topmost window of process forward, restored if minimized;
// false when it has no visible window or Windows refuses.
bool BringForward(unsigned long process);

}  // namespace forms::internal
