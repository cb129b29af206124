// The analog stick seen from above, shown beside the key buttons in Pad mode.
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include "assets.h"

namespace assetgen {

QList<Asset> stickPicture() {
  const QSizeF box(133, 83);
  QImage image = newCanvas(box);
  QPainter painter(&image);
  preparePainter(painter);
  const QPointF c(box.width() / 2, box.height() / 2);

  QPainterPath base;
  base.addEllipse(c, 38, 38);
  drawRaised(painter, base, QColor(0xEC, 0xEF, 0xF1), QColor(0x90, 0xA4, 0xAE), 1.2, 1.5);

  // The octagonal gate that limits the stick's travel.
  QPolygonF gate;
  for (int i = 0; i < 8; ++i) {
    const qreal a = qDegreesToRadians(22.5 + 45.0 * i);
    gate << c + QPointF(29 * qCos(a), 29 * qSin(a));
  }
  painter.setPen(QPen(QColor(0xB0, 0xBE, 0xC5), 1));
  painter.setBrush(QColor(0xCF, 0xD8, 0xDC));
  painter.drawPolygon(gate);

  // Direction marks between the gate and the rim.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x78, 0x90, 0x9C));
  for (int i = 0; i < 4; ++i) {
    painter.save();
    painter.translate(c);
    painter.rotate(90.0 * i);
    painter.drawPolygon(QPolygonF{{0, -36.5}, {-3.2, -31.5}, {3.2, -31.5}});
    painter.restore();
  }

  // The cap, slightly lit from the top left, with a shadow on the gate.
  painter.setBrush(QColor(0, 0, 0, 45));
  painter.drawEllipse(c + QPointF(1.2, 1.8), 21, 21);
  QRadialGradient capShade(c - QPointF(7, 7), 30);
  capShade.setColorAt(0, QColor(0x78, 0x90, 0x9C));
  capShade.setColorAt(1, QColor(0x37, 0x47, 0x4F));
  painter.setBrush(capShade);
  painter.setPen(QPen(QColor(0x26, 0x32, 0x38), 0.8));
  painter.drawEllipse(c, 20, 20);
  // The dished thumb rest and its grip ring.
  QRadialGradient dish(c + QPointF(3, 3), 16);
  dish.setColorAt(0, QColor(0x60, 0x7D, 0x8B));
  dish.setColorAt(1, QColor(0x45, 0x5A, 0x64));
  painter.setBrush(dish);
  painter.setPen(QPen(QColor(0x26, 0x32, 0x38, 140), 0.6));
  painter.drawEllipse(c, 13.5, 13.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x26, 0x32, 0x38, 150));
  for (int i = 0; i < 20; ++i) {
    const qreal a = qDegreesToRadians(18.0 * i);
    painter.drawEllipse(c + QPointF(16.8 * qCos(a), 16.8 * qSin(a)), 1.0, 1.0);
  }
  painter.end();
  return {{QStringLiteral("img/stick-view.png"), image}};
}

}  // namespace assetgen
