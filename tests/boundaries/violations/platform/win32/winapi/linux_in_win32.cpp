// SPDX-License-Identifier: MIT
// Breaks the boundary on purpose: the include test must find this.
#include "platform/linux/winapi/key_state.h"
#include "platform/winapi/winapi.h"
