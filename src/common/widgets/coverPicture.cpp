// A picture scaled to cover its box.
#include "common/widgets/coverPicture.h"

#include <QPainter>

#include "common/widgets/boxes.h"

CoverPicture::CoverPicture(const QString &path, QSize size, QWidget *parent)
    : QWidget(parent), picture(assetPixmap(path)) {
  setFixedSize(size);
}

// Nothing is drawn for a null picture, so the box stays transparent.
void CoverPicture::paintEvent(QPaintEvent *) {
  if (picture.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF source = picture.size();
  // The larger ratio makes the picture cover both axes. For a 200 x 100 picture in a 50 x 50 box,
  // scale is max(0.25, 0.5) = 0.5, so shown is 100 x 100 and the source rectangle starts at x 50,
  // y 0.
  const qreal scale = qMax(width() / source.width(), height() / source.height());
  const QSizeF shown(width() / scale, height() / scale);
  painter.drawPixmap(rect(), picture,
                     QRectF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2, shown.width(),
                            shown.height()));
}
