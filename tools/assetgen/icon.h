// SPDX-License-Identifier: MIT
// The program's icon. The window's own picture (IconPicture, pictures.h)
// sits on a dark ground; the desktop's icons are the aircraft alone on a
// transparent ground, in every size and as a scalable drawing.
#pragma once

#include <QImage>
#include <QString>

namespace kavrel::assetgen {

// The aircraft on a transparent ground, drawn afresh for each size.
QImage DesktopIcon(int size);

// The flat aircraft of the small icons as an SVG document; it draws the
// same shapes with the same paints as DesktopIcon does at 24 pixels and below.
QString DesktopIconSvg();

void WriteText(const QString& text, const QString& path);

}  // namespace kavrel::assetgen
