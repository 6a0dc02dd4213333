// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace kavrel::assetgen {

QImage SplashPicture();        // 400 x 284, shown with its right and bottom edges cut off
QImage IconPicture(int size);  // drawn afresh for each size, not scaled
QImage PortraitPicture();      // 90 x 105, a pilot of our own invention

}  // namespace kavrel::assetgen
