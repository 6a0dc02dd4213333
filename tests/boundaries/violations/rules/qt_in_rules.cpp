// SPDX-License-Identifier: MIT
// Breaks the boundary on purpose: the include test must find this.
#include <QImage>

#include "graphics/graphics.h"
#include "platform/winapi/winapi.h"
