// Small icons for the program's buttons, drawn on a 24-unit grid so their strokes stay even when
// the buttons show them at 14 to 24 pixels.
#include <QPainter>
#include <QTransform>
#include <QtMath>

#include "assets.h"

namespace assetgen {
namespace {

const QSizeF kIconBox(24, 24);
const QColor kOnColouredButton(Qt::white);
const QColor kSecondaryText(0, 0, 0, 0x8A);

template <typename Draw>
Asset icon(const QString &name, const QColor &colour, Draw draw) {
  QImage image = newCanvas(kIconBox);
  QPainter painter(&image);
  preparePainter(painter);
  draw(painter, colour);
  painter.end();
  return {QStringLiteral("img/ui/%1.png").arg(name), image};
}

QPointF onCircle(QPointF centre, qreal radius, qreal degrees) {
  const qreal a = qDegreesToRadians(degrees);
  return centre + QPointF(radius * qCos(a), -radius * qSin(a));
}

// An open circle with an arrowhead at the end where the turn finishes (clockwise).
void circularArrow(QPainter &painter, const QColor &colour, qreal radius, qreal penWidth, qreal gapStart, qreal gapSpan,
                   qreal headSize) {
  const QPointF centre(12, 12);
  const qreal arcStart = gapStart + gapSpan;  // the arc runs counter-clockwise from the gap back round to it
  painter.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::FlatCap));
  painter.setBrush(Qt::NoBrush);
  const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  painter.drawArc(circle, qRound(arcStart * 16), qRound((360 - gapSpan) * 16));
  // The clockwise end of the arc sits at gapStart + gapSpan; the head points on clockwise.
  const qreal end = qDegreesToRadians(arcStart);
  const QPointF tip = onCircle(centre, radius, arcStart);
  const QPointF forward(qSin(end), qCos(end));   // clockwise tangent on screen
  const QPointF outward(qCos(end), -qSin(end));  // away from the centre
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(
      QPolygonF{tip + forward * headSize, tip + outward * headSize * 0.95, tip - outward * headSize * 0.95});
}

}  // namespace

QList<Asset> buttonIcons() {
  QList<Asset> icons;
  icons << icon(QStringLiteral("home"), kOnColouredButton, [](QPainter &p, const QColor &c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{12, 2.5},
                            {1.5, 12},
                            {4.5, 12},
                            {4.5, 21},
                            {10, 21},
                            {10, 15},
                            {14, 15},
                            {14, 21},
                            {19.5, 21},
                            {19.5, 12},
                            {22.5, 12}});
  });
  icons << icon(QStringLiteral("hammer"), kOnColouredButton, [](QPainter &p, const QColor &c) {
    // Drawn upright, then tilted and fitted into the icon's safe area.
    QPainterPath hammer = roundedRect({-1.8, -3, 3.6, 17}, 1.6);  // handle
    QPainterPath claw;
    claw.moveTo(-10, -5.6);
    claw.quadTo(-5, -8.4, 3, -8.6);
    claw.lineTo(3, -2.4);
    claw.lineTo(-3, -2.4);
    claw.quadTo(-7, -2.6, -10, -5.6);
    hammer = hammer.united(claw).united(roundedRect({2.5, -10, 6, 9.2}, 1.3));  // striking face
    hammer = QTransform().rotate(-45).map(hammer);
    const QRectF bounds = hammer.boundingRect();
    const QRectF safe(2.5, 2.5, 19, 19);
    const qreal scale = qMin(safe.width() / bounds.width(), safe.height() / bounds.height());
    p.translate(safe.center());
    p.scale(scale, scale);
    p.translate(-bounds.center());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(hammer);
  });
  icons << icon(QStringLiteral("youtube"), kOnColouredButton, [](QPainter &p, const QColor &c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(1.5, 4.5, 21, 15), 4.5, 4.5);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawPolygon(QPolygonF{{9.7, 8.3}, {9.7, 15.7}, {16, 12}});
  });
  icons << icon(QStringLiteral("x"), kOnColouredButton, [](QPainter &p, const QColor &c) {
    const QPolygonF bar{{3, 3.5}, {8.6, 3.5}, {21, 20.5}, {15.4, 20.5}};
    p.setPen(QPen(c, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(20, 3.5), QPointF(4, 20.5));
    // The broad stroke is hollow: clear its inside, then outline it.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawPolygon(bar);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(c, 1.7, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(bar);
  });
  icons << icon(QStringLiteral("refresh"), kOnColouredButton,
                [](QPainter &p, const QColor &c) { circularArrow(p, c, 7.5, 2.4, 20, 55, 4.2); });
  icons << icon(QStringLiteral("document"), kOnColouredButton, [](QPainter &p, const QColor &c) {
    p.setPen(QPen(c, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF{{5, 2.5}, {14, 2.5}, {19.5, 8}, {19.5, 21.5}, {5, 21.5}});
    p.drawPolyline(QPolygonF{{14, 2.5}, {14, 8}, {19.5, 8}});
    for (qreal y : {12.5, 15.5, 18.5}) p.drawLine(QPointF(8.5, y), QPointF(16, y));
  });
  icons << icon(QStringLiteral("rotate"), kOnColouredButton,
                [](QPainter &p, const QColor &c) { circularArrow(p, c, 7.8, 3.0, 35, 60, 4.8); });
  icons << icon(QStringLiteral("arrow_drop_down"), kSecondaryText, [](QPainter &p, const QColor &c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{7, 10}, {17, 10}, {12, 15}});
  });
  return icons;
}

}  // namespace assetgen
