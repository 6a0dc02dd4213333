// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kavrel::asset_test {

QString asset_path(const QString& name);

// Decoded by Qt's reader, as the game decodes them; a null image if unreadable.
QImage read_picture(const QString& name);

QByteArray read_bytes(const QString& name);

// Little-endian fields of a file's header.
unsigned le16(const QByteArray& bytes, int at);
unsigned le32(const QByteArray& bytes, int at);

// Largest difference over the three channels.
int channel_distance(QRgb a, QRgb b);
int max_channel(QRgb c);
int min_channel(QRgb c);

}  // namespace kavrel::asset_test
