// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace kavrel::assetgen {

// The three pictures as the game reads them: decoded from the JPEG files.
struct GamePictures {
  QImage background, sprites, masks;
};
GamePictures load_game_pictures(const QString& assets_dir);

// (dest AND mask) OR picture, per channel, bitwise: the game's two blits.
void blit_and(QImage& dest, QPoint at, const QImage& src, QRect from);
void blit_or(QImage& dest, QPoint at, const QImage& src, QRect from);
void blit_copy(QImage& dest, QPoint at, const QImage& src, QRect from);

// Every frame over plain grey and over scenery, at 1x and 4x.
QImage contact_sheet(const GamePictures& pictures);
// Frames laid out as the game composes them, and the two final screens.
QImage mock_frames(const GamePictures& pictures);

}  // namespace kavrel::assetgen
