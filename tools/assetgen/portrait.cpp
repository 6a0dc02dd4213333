// SPDX-License-Identifier: MIT
// The About box's portrait: a pilot of our own invention, painted in the
// manner of a squadron photograph, not a likeness of anyone.
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace kavrel::assetgen {

namespace {

// Paints a 90 by 105 pilot portrait from hard-coded pixel coordinates with Qt's painter.
// PortraitPicture works strictly back to front: sky, jacket, neck, face, hair, features, then
// helmet and hose, each layer covering the rough edges of the one before. Eye is called once for
// each side in the middle of that sequence and draws through the same painter. Pen and brush
// therefore carry over from one shape to the next, and Eye returns with a thin lid pen and no
// brush set, so moving a step means checking which colours it inherits.
void Eye(QPainter& p, QPointF c, bool left) {
  QPainterPath white;
  white.moveTo(c + QPointF(-4.2, 0.2));
  white.cubicTo(c + QPointF(-2.5, -2.3), c + QPointF(2.5, -2.3), c + QPointF(4.2, 0.2));
  white.cubicTo(c + QPointF(2.5, 1.8), c + QPointF(-2.5, 1.8), c + QPointF(-4.2, 0.2));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(236, 232, 226));
  p.drawPath(white);
  p.save();
  // The iris is a full circle 4.2 across, taller than the opening, so it is clipped to the white
  // to sit behind the lids.
  p.setClipPath(white);
  QRadialGradient iris(c + QPointF(left ? 0.4 : -0.4, -0.1), 2.1);
  // The iris shifts 0.4 towards the nose on either side: x 37.4 for the left eye at 37, and 52.6
  // for the right eye at 53.
  iris.setColorAt(0, QColor(40, 30, 22));
  iris.setColorAt(0.45, QColor(74, 96, 70));
  iris.setColorAt(1, QColor(36, 50, 40));
  p.setBrush(iris);
  p.drawEllipse(c + QPointF(left ? 0.4 : -0.4, -0.1), 2.1, 2.1);
  p.setBrush(QColor(10, 8, 8));
  p.drawEllipse(c + QPointF(left ? 0.4 : -0.4, -0.1), 0.9, 0.9);
  // Drops the clip. The lid line below reaches 4.4 from the centre, beyond the white's 4.2, and
  // would otherwise be cut.
  p.restore();
  p.setBrush(QColor(255, 255, 255, 220));
  // The highlight lies 0.7 to the left of the iris centre in both eyes (-0.3 - 0.4 and -1.1 +
  // 0.4), so both seem lit from the same side; mirroring it would break that.
  p.drawEllipse(c + QPointF(left ? -0.3 : -1.1, -0.9), 0.55, 0.55);
  p.setPen(QPen(QColor(60, 36, 28), 0.9));
  p.setBrush(Qt::NoBrush);
  QPainterPath lid;
  lid.moveTo(c + QPointF(-4.4, 0.3));
  lid.cubicTo(c + QPointF(-2.5, -2.6), c + QPointF(2.5, -2.6), c + QPointF(4.4, 0.3));
  p.drawPath(lid);
}

}  // namespace

QImage PortraitPicture() {
  QImage image(90, 105, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);

  QLinearGradient sky(0, 0, 90, 105);
  sky.setColorAt(0, QColor(118, 150, 188));
  sky.setColorAt(0.6, QColor(70, 96, 134));
  sky.setColorAt(1, QColor(40, 54, 82));
  // A new QImage holds undefined pixels, so this opaque fill has to cover the whole picture before
  // anything translucent goes on top.
  p.fillRect(image.rect(), sky);
  QRadialGradient light(QPointF(30, 20), 60);
  light.setColorAt(0, QColor(255, 240, 210, 70));
  light.setColorAt(1, QColor(255, 240, 210, 0));
  // A warm glow from the upper left, fading to alpha 0 at 60 pixels; beyond that radius the last
  // stop carries on, leaving the sky unchanged.
  p.fillRect(image.rect(), light);

  // Flight jacket and collar.
  QPainterPath jacket;
  jacket.moveTo(2, 105);
  jacket.cubicTo(4, 86, 14, 80, 30, 76);
  jacket.lineTo(60, 76);
  jacket.cubicTo(76, 80, 86, 86, 88, 105);
  // Closes along the bottom edge of the image at y 105, so the outline there falls on the border.
  jacket.closeSubpath();
  QLinearGradient olive(0, 76, 90, 105);
  olive.setColorAt(0, QColor(104, 110, 66));
  olive.setColorAt(1, QColor(52, 58, 32));
  p.setPen(QPen(QColor(30, 32, 18), 1));
  p.setBrush(olive);
  p.drawPath(jacket);
  QPainterPath collar;
  collar.moveTo(30, 76);
  collar.lineTo(45, 94);
  collar.lineTo(60, 76);
  collar.lineTo(54, 73);
  collar.lineTo(45, 84);
  collar.lineTo(36, 73);
  collar.closeSubpath();
  p.setBrush(QColor(124, 84, 50));
  p.drawPath(collar);
  p.setBrush(QColor(150, 150, 140));
  p.setPen(QPen(QColor(60, 60, 56), 0.8));
  // The zip starts at the collar's lower tip, (45, 94), and runs off the bottom edge.
  p.drawLine(QPointF(45, 94), QPointF(45, 105));
  // Squadron patch: a green delta on a red disc.
  p.setBrush(QColor(180, 36, 32));
  // The rim of the disc is stroked with the zip's pen, still set from above.
  p.drawEllipse(QPointF(70, 92), 5.5, 5.5);
  QPainterPath delta;
  delta.moveTo(70, 87.8);
  // The lower corners lie about 5.3 from the disc's centre (4.4 across, 3 down), just inside its
  // radius of 5.5.
  delta.lineTo(74.4, 95);
  delta.lineTo(65.6, 95);
  delta.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 190, 90));
  p.drawPath(delta);

  // Neck and face.
  QLinearGradient skin_neck(34, 0, 56, 0);
  skin_neck.setColorAt(0, QColor(170, 118, 88));
  skin_neck.setColorAt(1, QColor(120, 78, 58));
  p.setBrush(skin_neck);
  // The neck starts at y 62, above the chin at y 70, so the face painted next hides its square
  // top.
  p.drawRect(QRectF(36, 62, 18, 16));
  QPainterPath face;
  face.moveTo(28, 36);
  face.cubicTo(28, 58, 36, 70, 45, 70);
  face.cubicTo(54, 70, 62, 58, 62, 36);
  face.cubicTo(58, 30, 32, 30, 28, 36);
  face.closeSubpath();
  // The gradient is centred left of the middle of the face, at x 40 rather than 45, which shades
  // the right cheek.
  QRadialGradient skin(QPointF(40, 44), 30);
  skin.setColorAt(0, QColor(236, 186, 150));
  skin.setColorAt(0.6, QColor(206, 150, 114));
  skin.setColorAt(1, QColor(150, 98, 72));
  p.setPen(QPen(QColor(110, 70, 52), 0.8));
  p.setBrush(skin);
  p.drawPath(face);

  // A fringe of dark hair under the helmet's brim.
  QPainterPath fringe;
  fringe.moveTo(28.5, 39);
  fringe.cubicTo(34, 36.5, 40, 38.5, 44, 36.6);
  fringe.cubicTo(48, 38.2, 55, 36.2, 61.5, 39);
  // The straight top at y 33 needs no shaping: the brim's inner edge never rises above that
  // height, so the helmet covers it.
  fringe.lineTo(61.5, 33);
  fringe.lineTo(28.5, 33);
  fringe.closeSubpath();
  QLinearGradient hair(0, 33, 0, 39);
  hair.setColorAt(0, QColor(40, 26, 18));
  hair.setColorAt(1, QColor(86, 56, 36));
  p.setPen(Qt::NoPen);
  p.setBrush(hair);
  p.drawPath(fringe);

  // Brows, eyes, nose and a slight smile.
  p.setPen(QPen(QColor(70, 46, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(32.5, 41.5), QPointF(40.5, 40.5));
  p.drawLine(QPointF(49.5, 40.5), QPointF(57.5, 41.5));
  Eye(p, QPointF(37, 45.5), true);
  Eye(p, QPointF(53, 45.5), false);
  QPainterPath nose;
  nose.moveTo(45.5, 46);
  nose.cubicTo(46, 51, 48.5, 54, 47.5, 55.5);
  nose.cubicTo(46.5, 56.5, 44, 56.5, 42.5, 55.5);
  p.setPen(QPen(QColor(150, 96, 70), 1.0, Qt::SolidLine, Qt::RoundCap));
  // Filling an open path closes it implicitly, so a brush here would turn the nose and mouth
  // curves into solid patches.
  p.setBrush(Qt::NoBrush);
  p.drawPath(nose);
  QPainterPath mouth;
  mouth.moveTo(39.5, 60.5);
  mouth.cubicTo(42, 62.8, 48, 62.8, 51, 60);
  p.setPen(QPen(QColor(130, 64, 54), 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(mouth);
  p.setPen(QPen(QColor(190, 120, 100), 0.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(42, 64.3), QPointF(48, 64.3));

  // Helmet with ear cups, the gold visor pushed up, the oxygen hose hanging.
  QPainterPath helmet;
  helmet.moveTo(24, 52);
  helmet.cubicTo(20, 20, 32, 6, 45, 6);
  helmet.cubicTo(58, 6, 70, 20, 66, 52);
  // From here the outline turns back along the inner edge, leaving an opening between x 29 and 61
  // through which the face painted earlier still shows.
  helmet.lineTo(61, 52);
  helmet.cubicTo(62, 40, 60, 34, 45, 33);
  helmet.cubicTo(30, 34, 28, 40, 29, 52);
  helmet.closeSubpath();
  QRadialGradient shell(QPointF(36, 16), 40);
  shell.setColorAt(0, QColor(250, 250, 246));
  shell.setColorAt(0.5, QColor(206, 210, 212));
  shell.setColorAt(1, QColor(120, 126, 134));
  p.setPen(QPen(QColor(50, 54, 60), 1.0));
  p.setBrush(shell);
  p.drawPath(helmet);
  QPainterPath visor;
  visor.moveTo(28, 30);
  visor.cubicTo(30, 16, 60, 16, 62, 30);
  visor.cubicTo(58, 26, 32, 26, 28, 30);
  visor.closeSubpath();
  QLinearGradient gold(0, 18, 0, 30);
  gold.setColorAt(0, QColor(255, 230, 130));
  gold.setColorAt(0.5, QColor(200, 140, 40));
  gold.setColorAt(1, QColor(110, 70, 20));
  p.setBrush(gold);
  // Outlined with the helmet's pen. At the middle the visor spans about y 19.5 to 27, well above
  // the eyes at y 45.5.
  p.drawPath(visor);
  p.setBrush(QColor(180, 36, 32));
  p.setPen(Qt::NoPen);
  // The stripe ends at y 18, just short of the visor's upper edge.
  p.drawRect(QRectF(43, 7, 4, 11));
  for (double x : {25.0, 65.0}) {
    QRadialGradient cup(QPointF(x - 1, 46), 7);
    cup.setColorAt(0, QColor(110, 116, 124));
    cup.setColorAt(1, QColor(50, 54, 60));
    p.setPen(QPen(QColor(30, 32, 36), 0.8));
    p.setBrush(cup);
    p.drawEllipse(QPointF(x, 47), 5, 7);
  }
  QPainterPath hose;
  hose.moveTo(22, 54);
  hose.cubicTo(16, 66, 22, 74, 26, 86);
  p.setPen(QPen(QColor(40, 44, 40), 3.0, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(hose);
  p.setPen(QPen(QColor(90, 96, 90), 1.0, Qt::SolidLine, Qt::RoundCap));
  // The same curve again, thinner and lighter, leaves a dark border on both sides and makes the
  // hose look round.
  p.drawPath(hose);
  return image;
}

}  // namespace kavrel::assetgen
