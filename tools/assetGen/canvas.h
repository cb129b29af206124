// Drawing helpers shared by every picture of the generator: fonts, text fitting, soft shadows.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace assetgen {

// One generated file: its path under asset/ and its pixels.
struct Asset {
  QString path;
  QImage image;
};

// Pictures are drawn in the logical units of the box they are shown in, at this many pixels per unit,
// so they stay sharp on high-density screens.
inline constexpr qreal kDensity = 2.0;

// An image of the box's size times kDensity, filled with `fill`, and a painter already scaled to
// logical units with antialiasing on.
QImage newCanvas(QSizeF logicalSize, const QColor &fill = Qt::transparent);
void preparePainter(QPainter &painter);

// The only fonts we rely on are the ones the setup script installs.
QFont uiFont(qreal pixelSize, int weight = QFont::Bold);

// The largest font size up to `maxPixelSize` at which every one of `texts` fits in `box`.
qreal fittingPixelSize(const QRectF &box, const QStringList &texts, qreal maxPixelSize, int weight = QFont::Bold);

// Draws `text` centred in `box`, shrinking the font from `maxPixelSize` until it fits.
void drawFittedText(QPainter &painter, const QRectF &box, const QString &text, const QColor &colour, qreal maxPixelSize,
                    int weight = QFont::Bold);

// Fills `shape` over a soft drop shadow, then strokes its outline.
void drawRaised(QPainter &painter, const QPainterPath &shape, const QBrush &fill, const QColor &outline,
                qreal outlineWidth, qreal shadowDepth = 2.0);

QPainterPath roundedRect(const QRectF &rect, qreal radius);
QPainterPath circle(QPointF centre, qreal radius);

}  // namespace assetgen
