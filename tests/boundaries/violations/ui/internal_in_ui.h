// SPDX-License-Identifier: MIT
// Breaks the boundary on purpose: the include test must find this.
#pragma once

#include "platform/linux/forms/forms_internal.h"
