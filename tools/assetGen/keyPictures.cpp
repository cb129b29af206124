// The key pictures shown beside a settings screen's key buttons, one per model and hand.
#include <QPainter>

#include "assets.h"
#include "deviceDrawing.h"

namespace assetgen {
namespace {

const QColor kBackground(0xF4, 0xF6, 0xF8);

QImage render(const DeviceLayout &layout) {
  // Opaque, because the screen scales the picture to cover its box and one file is a JPEG.
  QImage image = newCanvas(layout.size, kBackground);
  QPainter painter(&image);
  preparePainter(painter);
  drawDevice(painter, layout, DeviceStyle::Labelled);
  painter.end();
  return image;
}

}  // namespace

QList<Asset> keyPictures() {
  // Orlen and kivra ship one picture for either hand.
  return {
      {QStringLiteral("orlen/img/orlenKey.png"), render(orlenLayout())},
      {QStringLiteral("kivra/img/KivraKey.jpg"), render(kivraLayout())},
      {QStringLiteral("fenmor/img/KeyStd.png"), render(fenmorLayout())},
      {QStringLiteral("fenmor/img/KeyFlip.png"), render(mirrored(fenmorLayout()))},
      {QStringLiteral("pardel/img/KeyRH.png"), render(pardelLayout())},
      {QStringLiteral("pardel/img/KeyLH.png"), render(mirrored(pardelLayout()))},
      {QStringLiteral("wexan/img/KeyRH.png"), render(wexanLayout())},
      {QStringLiteral("wexan/img/KeyLH.png"), render(mirrored(wexanLayout()))},
      {QStringLiteral("lumir/img/KeyStd.png"), render(lumirLayout())},
      {QStringLiteral("lumir/img/KeyFlip.png"), render(mirrored(lumirLayout()))},
  };
}

}  // namespace assetgen
