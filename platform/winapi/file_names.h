// SPDX-License-Identifier: MIT
// File names written for Windows, found on Linux: "\" and "/" both separate
// folders, and a name that does not exist as written is looked up without
// regard to case, folder by folder, as Windows would find it.
#pragma once

#include <string>
#include <string_view>

namespace win {

// The path of the existing file or folder the name means, with "/"
// separators; the name itself with "/" separators when nothing matches.
// UTF-8 throughout.
std::string ResolveFileName(std::string_view path);

}  // namespace win
