// SPDX-License-Identifier: MIT
// Copying the memory window out into a PNG file.
#pragma once

#include <string>

#include "platform/winapi/winapi.h"

namespace kavrel::autoplay {

// Throws std::runtime_error when the file cannot be written.
void SaveWindowPicture(win::HDC window, const std::string& path);

}  // namespace kavrel::autoplay
