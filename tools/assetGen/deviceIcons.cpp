// The device pictures on the main screen's device cards: each model's outline over its name.
#include <QPainter>

#include "assets.h"
#include "deviceDrawing.h"

namespace assetgen {
namespace {

const QSizeF kIconBox(100, 100);
const QColor kNameColour(0x37, 0x47, 0x4F);

QImage render(const DeviceLayout &layout) {
  QImage image = newCanvas(kIconBox);
  QPainter painter(&image);
  preparePainter(painter);

  // The outline uses the top 64 units of the 100-unit box, leaving the band from 74 to 96 for the
  // name.
  const QRectF outlineArea(6, 6, 88, 64);
  const QRectF body = layout.body.boundingRect();
  // A single scale keeps the body's proportions: the orlen body's bounds are 280 by 182, giving
  // min(88/280, 64/182) ≈ 0.314, set by its width.
  const qreal scale = qMin(outlineArea.width() / body.width(), outlineArea.height() / body.height());
  painter.save();
  painter.translate(outlineArea.center());
  painter.scale(scale, scale);
  painter.translate(-body.center());
  drawDevice(painter, layout, DeviceStyle::Silhouette);
  painter.restore();

  // The name is everything after the first '-', upper-cased: "qv-fenmor" becomes "FENMOR"; with no
  // '-', indexOf gives -1, so the whole model name is used.
  const QString name = layout.model.mid(layout.model.indexOf(QLatin1Char('-')) + 1).toUpper();
  drawFittedText(painter, QRectF(4, 74, 92, 22), name, kNameColour, 15);
  painter.end();
  return image;
}

}  // namespace

QList<Asset> deviceIcons() {
  QList<Asset> icons;
  for (const DeviceLayout &layout :
       {orlenLayout(), kivraLayout(), fenmorLayout(), pardelLayout(), wexanLayout(), lumirLayout()})
    icons.append({QStringLiteral("img/icon/%1.png").arg(layout.model), render(layout)});
  return icons;
}

}  // namespace assetgen
