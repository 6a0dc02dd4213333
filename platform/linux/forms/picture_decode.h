// SPDX-License-Identifier: MIT
// Qt's picture readers as the forms runtime uses them.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <span>

#include "platform/forms/picture_limits.h"

namespace forms::internal {

// Qt's readers on the bytes of a file, as LoadPicture calls them; a null
// image for anything that is no picture or one beyond the limits.
QImage DecodePicture(std::span<const std::uint8_t> bytes);

// A picture stored with the program (":/..."), read in the format its name
// says, or in whatever format it turns out to be; a null image if it is none.
// A reader left to guess from the start loads every image plugin Qt has, and
// libjpeg with them, before it reads a BMP or PNG file: the first window
// needs neither.
QImage ReadStoredPicture(const QString& path);

}  // namespace forms::internal
