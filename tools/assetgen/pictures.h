// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace kavrel::assetgen {

QImage splash_picture();        // 400 x 284, shown with its right and bottom edges cut off
QImage icon_picture(int size);  // drawn afresh for each size, not scaled
QImage portrait_picture();      // 90 x 105, a pilot of our own invention

}  // namespace kavrel::assetgen
