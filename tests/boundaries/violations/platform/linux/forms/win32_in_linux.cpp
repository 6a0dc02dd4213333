// SPDX-License-Identifier: MIT
// Breaks the boundary on purpose: the include test must find this.
#include "platform/forms/forms.h"
#include "platform/win32/forms/native.h"
