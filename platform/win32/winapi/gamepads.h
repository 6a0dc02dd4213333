// SPDX-License-Identifier: MIT
// The program's gamepads, through XInput when the system has it: what they
// hold goes into the key state GetAsyncKeyState reads, so that the game
// plays them as keys. The forms runtime decides when to look (see
// platform/win32/forms/gamepad_pump.cpp); everything here runs on its thread.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/common/pad_mapping.h"

namespace win::pads {

// Loads XInput. False when the system has none: the game is then played
// with the keyboard alone.
bool Start();

// Looks at the pads that are due (see XInputPads::Poll) and gives the
// number connected; nothing, and 0, before Start.
int Poll(const std::function<void(bool down)>& on_start);

// Milliseconds until a Poll has something to ask (XInputPads::UntilNextAsk);
// 0 before Start.
std::uint32_t UntilNextAsk();

// What the pads hold, for the key state.
const common::PadKeyState& HeldKeys();

}  // namespace win::pads
