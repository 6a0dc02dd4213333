// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kavrel::test {

QString AssetPath(const QString& name);

// Decoded by Qt's reader, as the game decodes them; a null image if unreadable.
QImage ReadPicture(const QString& name);

QByteArray ReadBytes(const QString& name);

// Little-endian fields of a file's header.
unsigned Le16(const QByteArray& bytes, int at);
unsigned Le32(const QByteArray& bytes, int at);

// Largest difference over the three channels.
int ChannelDistance(QRgb a, QRgb b);
int MaxChannel(QRgb c);
int MinChannel(QRgb c);

}  // namespace kavrel::test
