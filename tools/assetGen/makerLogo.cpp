// The maker's wordmark for the main screen's blue side panel: white on transparent.
#include <QFontMetricsF>
#include <QPainter>

#include "assets.h"

namespace assetgen {
namespace {

const QSizeF kLogoBox(180, 30);

// A small key-grid mark: the maker builds key pads.
void drawMark(QPainter &painter, const QRectF &box) {
  painter.save();
  painter.setPen(QPen(Qt::white, 1.8));
  painter.setBrush(Qt::NoBrush);
  // The rounded frame is inset by 0.9, half the 1.8 pen width, so the whole stroke stays inside
  // the mark's box.
  painter.drawRoundedRect(box.adjusted(0.9, 0.9, -0.9, -0.9), 5, 5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  // Two keys across with a 4 margin on each side and a 2 gap between them: 4 + cell + 2 + cell + 4
  // = width, so a 24-wide mark gives 7-unit keys.
  const qreal cell = (box.width() - 10) / 2;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col) {
      const QRectF key(box.left() + 4 + col * (cell + 2), box.top() + 4 + row * (cell + 2), cell, cell);
      // One key left hollow reads as a key being pressed and keeps the mark from looking like a flag.
      if (row == 1 && col == 1) {
        painter.setPen(QPen(Qt::white, 1.2));
        painter.setBrush(Qt::NoBrush);
        // Inset by 0.6, half of this 1.2 pen, so the hollow key's outline covers the same square
        // as the filled keys.
        painter.drawRoundedRect(key.adjusted(0.6, 0.6, -0.6, -0.6), 1.5, 1.5);
      } else {
        painter.drawRoundedRect(key, 1.5, 1.5);
      }
    }
  // Restoring here keeps the white pen and brush changes from leaking into the text drawing below.
  painter.restore();
}

}  // namespace

QList<Asset> makerLogo() {
  QImage image = newCanvas(kLogoBox);
  QPainter painter(&image);
  preparePainter(painter);

  const QString strong = QStringLiteral("QV");
  const QString light = QStringLiteral("-Works");
  const QFont strongFont = uiFont(22, QFont::Bold);
  const QFont lightFont = uiFont(22, QFont::Normal);
  // The advances are divided by kDensity to turn them into the box's units, which matches the
  // 1/kDensity scale applied before the text is drawn.
  const qreal strongWidth = QFontMetricsF(strongFont).horizontalAdvance(strong) / kDensity;
  const qreal lightWidth = QFontMetricsF(lightFont).horizontalAdvance(light) / kDensity;
  const qreal markSize = 24;
  const qreal gap = 7;
  const qreal total = markSize + gap + strongWidth + lightWidth;
  // This centres the mark, gap and text as one row; for example, 100 units of text gives a total
  // of 131 and a left of 24.5.
  const qreal left = (kLogoBox.width() - total) / 2;
  drawMark(painter, QRectF(left, (kLogoBox.height() - markSize) / 2, markSize, markSize));

  const qreal capHeight = QFontMetricsF(strongFont).capHeight() / kDensity;
  // Putting the baseline half a cap height below the middle centres the capitals vertically; a cap
  // height of 16 gives a baseline of 23.
  const qreal baseline = kLogoBox.height() / 2 + capHeight / 2;
  painter.save();
  painter.scale(1 / kDensity, 1 / kDensity);
  painter.setPen(Qt::white);
  painter.setFont(strongFont);
  const qreal textLeft = left + markSize + gap;
  // The painter is scaled down by kDensity, so the logical position is multiplied back up to land
  // on the same spot.
  painter.drawText(QPointF(textLeft, baseline) * kDensity, strong);
  painter.setFont(lightFont);
  // The light part starts where the strong part's advance ends, so the two read as one word.
  painter.drawText(QPointF(textLeft + strongWidth, baseline) * kDensity, light);
  painter.restore();
  painter.end();
  return {{QStringLiteral("img/icon/qv-works.png"), image}};
}

}  // namespace assetgen
