// SPDX-License-Identifier: MIT
// The conversion between the game's 32-bit handle values and real Windows
// handles, as the handle contract in winapi.h states it. Include this header
// before anything else that brings in <windows.h>: winapi.h names its
// constants as Windows does, and <windows.h> makes those names macros.
#pragma once

#include "platform/winapi/winapi.h"

// Keep this order: winapi.h first (see above).
#include <windows.h>

#include <cstdint>
#include <type_traits>

namespace win::native {

// A game handle as the real API takes it: sign-extended, which gives the
// predefined registry keys (HKEY_LOCAL_MACHINE is 0x80000002) their real
// value and leaves every other 32-bit handle as it was.
template <class Native>
Native ToNative(std::uint32_t handle) {
  static_assert(std::is_pointer_v<Native>, "Windows handles are pointers");
  return reinterpret_cast<Native>(static_cast<std::intptr_t>(static_cast<std::int32_t>(handle)));
}

// A real handle cut to the game's 32 bits.
template <class Native>
std::uint32_t FromNative(Native handle) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

// Whether the handle has nothing above its low 32 bits: the upper half is
// zero or repeats bit 31. Windows hands out GDI, window and registry handles
// either way (Wine's GDI handles pass 0x80000000 zero-extended after a few
// thousand objects) and reads only the low half back. A handle with more
// significant bits must not be handed out cut.
template <class Native>
bool Fits(Native handle) {
  const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
  const auto upper = static_cast<std::uint32_t>(value >> 32);
  return upper == 0 || (upper == 0xFFFFFFFFu && (value & 0x80000000u) != 0);
}

}  // namespace win::native
