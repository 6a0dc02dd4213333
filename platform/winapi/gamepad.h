// SPDX-License-Identifier: MIT
// What the game may ask of the gamepads beyond the keys they hold.
#pragma once

#include <cstdint>

namespace win {

// A rumble of every connected pad that can, both motors at the strength
// given (0 to 65535); pads without motors, or no pad at all, make it nothing.
void RumbleGamepads(std::uint16_t strength, std::uint32_t milliseconds);

}  // namespace win
