// SPDX-License-Identifier: MIT
// The Windows headers, taken in one place with the settings every file of the
// Windows forms runtime needs. forms.h goes first: the Windows headers define
// TRUE, VK_LEFT and HKEY_LOCAL_MACHINE as macros, which would otherwise
// rewrite the declarations of our own API layer.
#pragma once

#include "platform/forms/forms.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif

#include <windows.h>

#include <string>
#include <string_view>

namespace forms::native {

// UTF-8 in our strings, UTF-16 at every call of the Windows API. Bytes that
// are not UTF-8 become U+FFFD rather than being dropped.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace forms::native
