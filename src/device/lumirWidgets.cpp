// The stick picture of the lumir screen's Pad panel.
#include "device/lumirWidgets.h"

#include <QPainter>

#include "common/widgets/boxes.h"

namespace {

class CoverPicture : public QWidget {
 public:
  CoverPicture(const QString &path, QSize size) : picture(assetPixmap(path)) { setFixedSize(size); }

 protected:
  void paintEvent(QPaintEvent *) override {
    // A picture that failed to load leaves the widget unpainted.
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF source = picture.size();
    // The larger ratio makes the picture cover the widget. For a 240 x 100 picture in 120 x 75,
    // the scale is max(0.5, 0.75) = 0.75, so a 160 x 100 part of the picture is shown.
    const qreal scale = qMax(width() / source.width(), height() / source.height());
    // The part of the picture, in picture pixels, that fills the widget once scaled.
    const QSizeF shown(width() / scale, height() / scale);
    // The shown part is centred, so equal amounts are cut from each side: for 240 x 100, 40 pixels
    // left and right.
    painter.drawPixmap(rect(), picture,
                       QRectF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2,
                              shown.width(), shown.height()));
  }

 private:
  QPixmap picture;
};

}  // namespace

namespace lumirWidgets {

QWidget *stickPicture() {
  auto *picture = new CoverPicture(QStringLiteral("asset/img/stick-view.png"), QSize(120, 75));
  picture->setObjectName(QStringLiteral("stickPicture"));
  return picture;
}

}  // namespace lumirWidgets
