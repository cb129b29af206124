// Draws a device layout either as a labelled key picture or as a plain silhouette for its icon.
#include "deviceDrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "canvas.h"

namespace assetgen {
namespace {

const QColor kBodyOutline(0x90, 0xA4, 0xAE);
const QColor kEngraving(0xB0, 0xBE, 0xC5);
const QColor kSilhouetteBody(0x45, 0x5A, 0x64);
const QColor kSilhouetteParts(0xCF, 0xD8, 0xDC);
const QColor kStickCap(0x54, 0x6E, 0x7A);

// Silhouette fills the body in one flat colour and returns early; Labelled shades it top to bottom
// across its bounding box and draws it raised with a 1.2 outline and a 2.5-deep shadow.
void drawBody(QPainter &painter, const DeviceLayout &layout, DeviceStyle style) {
  if (style == DeviceStyle::Silhouette) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSilhouetteBody);
    painter.drawPath(layout.body);
    return;
  }
  const QRectF bounds = layout.body.boundingRect();
  QLinearGradient shade(bounds.topLeft(), bounds.bottomLeft());
  shade.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
  shade.setColorAt(1, QColor(0xEC, 0xEF, 0xF1));
  drawRaised(painter, layout.body, shade, kBodyOutline, 1.2, 2.5);
}

void drawKey(QPainter &painter, const KeyCap &key, DeviceStyle style) {
  // The corner radius is a quarter of the key's height, capped at 4: a 15-high key gets 3.75,
  // while a 24-high key is capped at 4.
  const qreal radius = qMin(4.0, key.rect.height() * 0.25);
  const QPainterPath cap = roundedRect(key.rect, radius);
  if (style == DeviceStyle::Silhouette) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSilhouetteParts);
    painter.drawPath(cap);
    return;
  }
  // The outline is the key's own colour darkened, and the shallow 0.9 shadow keeps each key's
  // shadow close to it, since keys sit only a few units apart.
  drawRaised(painter, cap, key.colour, key.colour.darker(125), 0.6, 0.9);
  // A faint sheen fading down the cap makes it read as a key rather than a flat box.
  QLinearGradient sheen(key.rect.topLeft(), key.rect.bottomLeft());
  // The sheen fades from translucent white at the top to fully clear 55% of the way down, leaving
  // the lower part of the cap as drawRaised filled it.
  sheen.setColorAt(0, QColor(255, 255, 255, 52));
  sheen.setColorAt(0.55, QColor(255, 255, 255, 0));
  // Saved and restored so the cleared pen and sheen brush do not carry over to the label or to the
  // next key.
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(sheen);
  painter.drawPath(cap);
  painter.restore();
  // The label starts at 60% of the key's height, capped at 15: a 24-high key starts at 14.4 and a
  // 48-high key at 15, then shrinks further if the text is too wide.
  drawFittedText(painter, key.rect, key.label, Qt::white, qMin(15.0, key.rect.height() * 0.6));
}

void drawStick(QPainter &painter, const Stick &stick, DeviceStyle style) {
  const QPointF c = stick.centre;
  const qreal r = stick.radius;
  // The cap is 36% of the stick's radius; for radius 34 that is 12.24.
  const qreal capRadius = r * 0.36;
  painter.save();
  if (style == DeviceStyle::Silhouette) {
    painter.setBrush(Qt::NoBrush);
    // The ring sits at 90% of the radius with a stroke 12% wide, so its outer edge lands at 0.96r,
    // inside the stick's circle.
    painter.setPen(QPen(kSilhouetteParts, r * 0.12));
    painter.drawEllipse(c, r * 0.9, r * 0.9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSilhouetteParts);
    painter.drawEllipse(c, capRadius, capRadius);
    painter.restore();
    return;
  }
  QColor ring = stick.colour;
  ring.setAlpha(40);
  // The white disc and its shadow go down first, then a translucent tint of the stick's colour
  // covers the disc without darkening the shadow.
  drawRaised(painter, circle(c, r), Qt::white, stick.colour, 1.4, 1.2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ring);
  painter.drawEllipse(c, r, r);
  // The gate the stick travels in.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(stick.colour.lighter(130), 0.8, Qt::DashLine));
  // The dashed gate lies 2.5 units outside the cap's edge.
  painter.drawEllipse(c, capRadius + 2.5, capRadius + 2.5);

  const QColor text = stick.colour.darker(150);
  // Labels sit halfway between the cap's edge and the rim, plus 1: for r 34, (34 + 12.24) / 2 + 1
  // = 24.12.
  const qreal reach = (r + capRadius) / 2 + 1;
  // For r 34 each label box is 21.08 by 11.56.
  const QSizeF labelBox(r * 0.62, r * 0.34);
  // One size for all four names, so the short ones do not look louder than the long ones.
  const qreal textSize = fittingPixelSize(
      QRectF(QPointF(), labelBox), {stick.forward, stick.left, stick.backward, stick.right}, qMin(8.0, r * 0.26));
  // Each label box is centred on `at`, and because the shared size already fits every name in a
  // box of this size, drawFittedText keeps that size rather than shrinking any one name.
  auto label = [&](QPointF at, const QString &name) {
    drawFittedText(painter, QRectF(at - QPointF(labelBox.width() / 2, labelBox.height() / 2), labelBox), name, text,
                   textSize);
  };
  // Forward is up the picture (negative y) and backward is down.
  label(c + QPointF(0, -reach), stick.forward);
  label(c + QPointF(0, reach), stick.backward);
  label(c + QPointF(-reach, 0), stick.left);
  label(c + QPointF(reach, 0), stick.right);

  // The highlight's centre is offset up and left of the cap's centre, so the cap looks lit from
  // the upper left; drawn last, the cap covers the middle of the stick.
  QRadialGradient capShade(c - QPointF(capRadius * 0.3, capRadius * 0.3), capRadius * 1.3);
  capShade.setColorAt(0, kStickCap.lighter(150));
  capShade.setColorAt(1, kStickCap);
  painter.setBrush(capShade);
  painter.setPen(QPen(kStickCap.darker(130), 0.6));
  painter.drawEllipse(c, capRadius, capRadius);
  painter.restore();
}

}  // namespace

// Parts are painted in order (body, engravings, sticks, keys), so anything drawn later covers what
// is under it where they overlap.
void drawDevice(QPainter &painter, const DeviceLayout &layout, DeviceStyle style) {
  drawBody(painter, layout, style);
  if (style == DeviceStyle::Labelled)
    for (const Engraving &engraving : layout.engravings)
      drawFittedText(painter, engraving.rect, engraving.text, kEngraving, engraving.rect.height() * 0.7);
  for (const Stick &stick : layout.sticks) drawStick(painter, stick, style);
  for (const KeyCap &key : layout.keys) drawKey(painter, key, style);
}

}  // namespace assetgen
