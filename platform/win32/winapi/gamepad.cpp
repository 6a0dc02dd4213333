// SPDX-License-Identifier: MIT
// The Windows build has no gamepads yet: a rumble is asked of nobody.
#include "platform/winapi/winapi.h"

namespace win {

void RumbleGamepads(std::uint16_t, std::uint32_t) {}

}  // namespace win
