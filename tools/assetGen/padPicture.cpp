// The gamepad drawn under the gamepad picker's buttons. Every control sits where the picker lays
// the matching button over the picture, so the buttons land on the parts they stand for.
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

#include "assets.h"

namespace assetgen {
namespace {

const QSizeF kPadBox(618, 381);
const QColor kBody(0xEC, 0xEF, 0xF1);
const QColor kOutline(0x90, 0xA4, 0xAE);
const QColor kWell(0xCF, 0xD8, 0xDC);
const QColor kPart(0xB0, 0xBE, 0xC5);
const QColor kPartEdge(0x78, 0x90, 0x9C);

// Centres and sizes of the parts, in the picture's own units.
const QPointF kDpad(98, 224);
const QPointF kFaceButtons(491, 210);
const QPointF kLeftStick(243, 300);
const QPointF kRightStick(343, 300);

QPainterPath padBody() {
  // The left half, from the middle of the top edge round the left grip to the middle of the bottom;
  // the right half is its mirror image.
  const qreal middle = kPadBox.width() / 2;
  QPainterPath half(QPointF(middle, 92));
  half.lineTo(120, 92);
  half.cubicTo(60, 92, 12, 128, 10, 200);
  half.cubicTo(8, 280, 24, 376, 108, 376);
  half.cubicTo(158, 376, 185, 350, 205, 350);
  half.cubicTo(225, 350, 262, 362, middle, 362);
  QPainterPath body = half;
  body.connectPath(QTransform(-1, 0, 0, 1, kPadBox.width(), 0).map(half).toReversed());
  body.closeSubpath();
  return body;
}

void drawShoulders(QPainter &painter) {
  // Triggers behind the bumpers, both tucked under the top edge of the body.
  for (qreal x : {54.0, 484.0}) drawRaised(painter, roundedRect({x, 4, 72, 70}, 18), kPart, kPartEdge, 1.2, 1.0);
  for (qreal x : {30.0, 428.0}) drawRaised(painter, roundedRect({x, 50, 160, 64}, 26), kWell, kPartEdge, 1.2, 1.0);
}

void drawDpad(QPainter &painter) {
  painter.setPen(QPen(kPart, 1));
  painter.setBrush(kWell);
  painter.drawEllipse(kDpad, 78, 78);
  QPainterPath cross = roundedRect({kDpad.x() - 26, kDpad.y() - 72, 52, 144}, 8);
  cross = cross.united(roundedRect({kDpad.x() - 72, kDpad.y() - 26, 144, 52}, 8));
  drawRaised(painter, cross, kPart, kPartEdge, 1.2, 1.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kWell);
  painter.drawEllipse(kDpad, 12, 12);
}

void drawFaceButtons(QPainter &painter) {
  painter.setPen(QPen(kPart, 1));
  painter.setBrush(kWell);
  painter.drawEllipse(kFaceButtons, 86, 86);
  for (QPointF offset : {QPointF(0, -50), QPointF(-53, 0), QPointF(53, 0), QPointF(0, 50)})
    drawRaised(painter, circle(kFaceButtons + offset, 26), kPart, kPartEdge, 1.2, 1.5);
}

void drawStick(QPainter &painter, QPointF centre) {
  painter.setPen(QPen(kPart, 1));
  painter.setBrush(kWell);
  painter.drawEllipse(centre, 46, 46);
  QRadialGradient cap(centre - QPointF(10, 10), 48);
  cap.setColorAt(0, QColor(0x78, 0x90, 0x9C));
  cap.setColorAt(1, QColor(0x45, 0x5A, 0x64));
  drawRaised(painter, circle(centre, 34), cap, QColor(0x37, 0x47, 0x4F), 1.2, 2.0);
  painter.setPen(QPen(QColor(0x37, 0x47, 0x4F, 150), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 24, 24);
}

void drawCentreButtons(QPainter &painter) {
  // Back and Start, then the three small buttons below them.
  for (qreal x : {208.0, 298.0}) drawRaised(painter, roundedRect({x + 6, 113, 68, 24}, 12), kPart, kPartEdge, 1, 1);
  for (qreal x : {215.0, 270.0, 325.0})
    drawRaised(painter, roundedRect({x + 4, 162, 37, 26}, 13), kPart, kPartEdge, 1, 1);
}

}  // namespace

QList<Asset> padPicture() {
  QImage image = newCanvas(kPadBox);
  QPainter painter(&image);
  preparePainter(painter);

  drawShoulders(painter);
  QLinearGradient shade(0, 88, 0, 372);
  shade.setColorAt(0, Qt::white);
  shade.setColorAt(1, kBody);
  drawRaised(painter, padBody(), shade, kOutline, 2, 4);
  drawDpad(painter);
  drawFaceButtons(painter);
  drawStick(painter, kLeftStick);
  drawStick(painter, kRightStick);
  drawCentreButtons(painter);
  drawFittedText(painter, QRectF(244, 222, 130, 22), QStringLiteral("QV-Works"), kPart, 15);
  painter.end();
  return {{QStringLiteral("img/pad.png"), image}};
}

}  // namespace assetgen
