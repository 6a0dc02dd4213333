// SPDX-License-Identifier: MIT
// advapi32's registry reading, straight through. The access mask goes to
// Windows as it is asked for: a standard user is refused write rights under
// HKEY_LOCAL_MACHINE, and that refusal is the caller's to see.
#include "platform/win32/winapi/handles.h"

namespace win {

LONG RegOpenKeyExA(HKEY hKey, const char* subKey, DWORD options, REGSAM desired, HKEY* result) {
  ::HKEY opened = nullptr;
  const LONG status = ::RegOpenKeyExA(native::ToNative<::HKEY>(hKey), subKey, options, desired,
                                      result != nullptr ? &opened : nullptr);
  if (result == nullptr) return status;
  if (status == ERROR_SUCCESS && !native::Fits(opened)) {
    ::RegCloseKey(opened);
    *result = 0;
    return ERROR_INVALID_HANDLE;
  }
  *result = status == ERROR_SUCCESS ? native::FromNative(opened) : 0;
  return status;
}

// Windows' DWORD is an unsigned long, ours a std::uint32_t: the same 32
// bits but another type, so the values go through locals of Windows' type.
LONG RegQueryValueExA(HKEY hKey, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* cbData) {
  ::DWORD reserved_value = reserved != nullptr ? *reserved : 0;
  ::DWORD type_value = 0;
  ::DWORD size_value = cbData != nullptr ? *cbData : 0;
  const LONG status = ::RegQueryValueExA(
      native::ToNative<::HKEY>(hKey), valueName, reserved != nullptr ? &reserved_value : nullptr,
      type != nullptr ? &type_value : nullptr, data, cbData != nullptr ? &size_value : nullptr);
  if (type != nullptr) *type = type_value;
  if (cbData != nullptr) *cbData = size_value;
  return status;
}

LONG RegCloseKey(HKEY hKey) { return ::RegCloseKey(native::ToNative<::HKEY>(hKey)); }

}  // namespace win
