// SPDX-License-Identifier: MIT
// Finding a program the way a shell would, without running one.
#pragma once

#include <string>
#include <string_view>

namespace win {

// The full path of the first executable file of that name in the folders
// of PATH; empty when there is none. Empty PATH entries are skipped: the
// current folder is no place to pick up programs from.
std::string FindProgramOnPath(std::string_view program);

}  // namespace win
