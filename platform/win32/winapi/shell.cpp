// SPDX-License-Identifier: MIT
#include "platform/win32/winapi/handles.h"

#include <shellapi.h>

namespace win {

// The result is no handle but a number, greater than 32 when the file was
// handed over, so the cut to 32 bits keeps it whole.
HINSTANCE ShellExecuteA(HWND hwnd, const char* op, const char* file, const char* params,
                        const char* dir, int showCmd) {
  return native::FromNative(
      ::ShellExecuteA(native::ToNative<::HWND>(hwnd), op, file, params, dir, showCmd));
}

}  // namespace win
