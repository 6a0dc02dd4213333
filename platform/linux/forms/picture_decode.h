// SPDX-License-Identifier: MIT
// Qt's picture readers as the forms runtime uses them.
#pragma once

#include <QImage>

#include <cstdint>
#include <span>

#include "platform/forms/picture_limits.h"

namespace forms::internal {

// Qt's readers on the bytes of a file, as LoadPicture calls them; a null
// image for anything that is no picture or one beyond the limits.
QImage DecodePicture(std::span<const std::uint8_t> bytes);

}  // namespace forms::internal
