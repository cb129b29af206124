// The neutral picture shown while a device's own picture is unknown.
#include <QPainter>

#include "assets.h"

namespace assetgen {

QList<Asset> placeholderPicture() {
  // Square for the device card's 100 x 100 box; drawn large enough to cover a 300-wide key picture box,
  // and everything is kept in the middle band that such a box leaves visible.
  const QSizeF box(300, 300);
  QImage image = newCanvas(box, QColor(0xEC, 0xEF, 0xF1));
  QPainter painter(&image);
  preparePainter(painter);
  const QColor ink(0xB0, 0xBE, 0xC5);

  const QRectF frame(94, 80, 112, 88);
  painter.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(frame, 10, 10);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  painter.drawEllipse(QPointF(176, 106), 10, 10);
  painter.drawPolygon(QPolygonF{{105, 158}, {133, 120}, {152, 145}, {165, 131}, {195, 158}});

  // The strike-through, with a gap of background on either side so it reads over the frame.
  painter.setPen(QPen(QColor(0xEC, 0xEF, 0xF1), 14, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(84, 68), QPointF(216, 180));
  painter.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(84, 68), QPointF(216, 180));

  drawFittedText(painter, QRectF(50, 190, 200, 36), QStringLiteral("No Image"), QColor(0x90, 0xA4, 0xAE), 28);
  painter.end();
  return {{QStringLiteral("img/no_image.png"), image}};
}

}  // namespace assetgen
