// SPDX-License-Identifier: MIT
// How the forms runtime tells the program's folder (AppPath in forms.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace forms::internal {

// The folder of the running executable, as bytes, without a trailing
// separator; "" for a program in "/". Throws kPathFileAccess, naming why,
// where it cannot be told: the game must then touch no file at all, rather
// than take "" for a folder and write into "/".
std::string ExecutableFolder();

// The folder part of an executable's absolute path; nothing for a path that
// is not absolute.
std::optional<std::string> FolderOfExecutable(std::string_view executable);

}  // namespace forms::internal
