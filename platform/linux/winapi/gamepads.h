// SPDX-License-Identifier: MIT
// The gamepads, through SDL's game controllers: what they hold goes into the
// key state GetAsyncKeyState reads, so that the game plays them as keys. The
// forms runtime decides when to look (see platform/forms/gamepad_pump.cpp);
// everything here runs on the thread that calls Start, but for the start of
// SDL's game controllers that StartAhead leaves to a thread of its own.
#pragma once

#include <functional>

#include "platform/common/pad_mapping.h"

namespace win::pads {

// Starts SDL's game controllers with the community mappings. A file
// gamecontrollerdb.txt beside the executable adds to the ones built into SDL.
// False when SDL can give no game controllers.
bool Start();

// Starts SDL's game controllers on a thread of its own: loading SDL and
// its start take milliseconds, tens on a busy machine, which a frame cannot
// spare. Start then waits for what is left of it, and gives its result.
void StartAhead();

// Drops every pad, releasing what it held, and SDL's game controllers.
void Stop();

// Takes what SDL has seen since the last call: pads connected or removed, and
// the state of each into the key state. on_start hears each press (true) and
// release (false) of a pad's Start button. Gives the number of pads connected.
int Poll(const std::function<void(bool down)>& on_start);

using common::kStickDeadZone;

}  // namespace win::pads
