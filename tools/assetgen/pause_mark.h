// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace kavrel::assetgen {

struct PauseMark {
  QImage picture;  // the lettering on black
  QImage mask;     // black under the lettering, white round it
};

PauseMark pause_mark();  // 216 x 64

}  // namespace kavrel::assetgen
