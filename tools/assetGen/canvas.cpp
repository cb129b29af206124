// Drawing helpers shared by every picture of the generator.
#include "canvas.h"

#include <QFontMetricsF>
#include <QPainter>

namespace assetgen {

QImage newCanvas(QSizeF logicalSize, const QColor &fill) {
  QImage image((logicalSize * kDensity).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

void preparePainter(QPainter &painter) {
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  painter.scale(kDensity, kDensity);
}

QFont uiFont(qreal pixelSize, int weight) {
  QFont font;
  // A bare family name that fontconfig lacks silently falls back, so list both installed families.
  font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(qMax(1, qRound(pixelSize * kDensity)));
  font.setWeight(QFont::Weight(weight));
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

qreal fittingPixelSize(const QRectF &box, const QStringList &texts, qreal maxPixelSize, int weight) {
  qreal size = maxPixelSize;
  for (; size > 3.0; size -= 0.25) {
    const QFontMetricsF metrics(uiFont(size, weight));
    bool fits = metrics.capHeight() / kDensity <= box.height() * 0.62;
    for (const QString &text : texts) fits = fits && metrics.horizontalAdvance(text) / kDensity <= box.width() * 0.9;
    if (fits) break;
  }
  return size;
}

void drawFittedText(QPainter &painter, const QRectF &box, const QString &text, const QColor &colour, qreal maxPixelSize,
                    int weight) {
  // The painter is scaled to logical units, but fonts are sized in device pixels for crisp glyphs.
  const QFont font = uiFont(fittingPixelSize(box, {text}, maxPixelSize, weight), weight);
  painter.save();
  painter.scale(1.0 / kDensity, 1.0 / kDensity);
  painter.setFont(font);
  painter.setPen(colour);
  const QRectF deviceBox(box.topLeft() * kDensity, box.size() * kDensity);
  // Centre on the cap height rather than the line box so short labels sit optically in the middle.
  const QFontMetricsF metrics(font);
  const qreal textWidth = metrics.horizontalAdvance(text);
  const QPointF baseline(deviceBox.center().x() - textWidth / 2, deviceBox.center().y() + metrics.capHeight() / 2);
  painter.drawText(baseline, text);
  painter.restore();
}

void drawRaised(QPainter &painter, const QPainterPath &shape, const QBrush &fill, const QColor &outline,
                qreal outlineWidth, qreal shadowDepth) {
  painter.save();
  painter.setPen(Qt::NoPen);
  // A few widening, fading copies give a cheap soft shadow without a blur pass.
  for (int i = 3; i >= 1; --i) {
    painter.setBrush(QColor(0, 0, 0, 14 * (4 - i)));
    QPainterPathStroker stroker;
    stroker.setWidth(shadowDepth * i * 0.7);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath grown = shape.united(stroker.createStroke(shape));
    painter.drawPath(grown.translated(0, shadowDepth * 0.8));
  }
  painter.setBrush(fill);
  painter.setPen(outlineWidth > 0 ? QPen(outline, outlineWidth) : QPen(Qt::NoPen));
  painter.drawPath(shape);
  painter.restore();
}

QPainterPath roundedRect(const QRectF &rect, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

QPainterPath circle(QPointF centre, qreal radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

}  // namespace assetgen
