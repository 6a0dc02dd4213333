// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace kavrel::assetgen {

// The three pictures as the game reads them: decoded from the JPEG files.
struct GamePictures {
  QImage background, sprites, masks;
};
GamePictures LoadGamePictures(const QString& assets_dir);

// (dest AND mask) OR picture, per channel, bitwise: the game's two blits.
void BlitAnd(QImage& dest, QPoint at, const QImage& src, QRect from);
void BlitOr(QImage& dest, QPoint at, const QImage& src, QRect from);
void BlitCopy(QImage& dest, QPoint at, const QImage& src, QRect from);

// Every frame over plain grey and over scenery, at 1x and 4x.
QImage ContactSheet(const GamePictures& pictures);
// Frames laid out as the game composes them, and the two final screens.
QImage MockFrames(const GamePictures& pictures);

}  // namespace kavrel::assetgen
