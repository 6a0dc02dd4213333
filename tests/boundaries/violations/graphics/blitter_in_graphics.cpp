// SPDX-License-Identifier: MIT
// Breaks the boundary on purpose: the include test must find this.
#include <SDL2/SDL.h>

#include "platform/linux/winapi/blitter.h"
#include "ui/form_refs.h"
