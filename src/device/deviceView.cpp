// The key picture: chosen once from the model and layout variant, drawn 300 wide covering its box.
#include "device/deviceView.h"

#include "common/widgets/boxes.h"

#include <QPainter>

DeviceViewState keyPictureFor(const QString &model, const QString &variant) {
  DeviceViewState state;
  if (model == QLatin1String("qv-orlen")) {
    state.pictureHeight = 200;
    state.picturePath = QStringLiteral("asset/orlen/img/orlenKey.png");
  } else if (model == QLatin1String("qv-kivra")) {
    state.picturePath = QStringLiteral("asset/kivra/img/KivraKey.jpg");
  } else if (model == QLatin1String("qv-fenmor")) {
    if (variant == QLatin1String("std")) state.picturePath = QStringLiteral("asset/fenmor/img/KeyStd.png");
    if (variant == QLatin1String("flip")) state.picturePath = QStringLiteral("asset/fenmor/img/KeyFlip.png");
  } else if (model == QLatin1String("qv-pardel") || model == QLatin1String("qv-wexan")) {
    state.pictureHeight = 280;
    const QString folder = model.mid(3);
    if (variant == QLatin1String("rh")) state.picturePath = QStringLiteral("asset/%1/img/KeyRH.png").arg(folder);
    if (variant == QLatin1String("lh")) state.picturePath = QStringLiteral("asset/%1/img/KeyLH.png").arg(folder);
  } else if (model == QLatin1String("qv-lumir")) {
    state.pictureHeight = 250;
    if (variant == QLatin1String("std")) state.picturePath = QStringLiteral("asset/lumir/img/KeyStd.png");
    if (variant == QLatin1String("flip")) state.picturePath = QStringLiteral("asset/lumir/img/KeyFlip.png");
  }
  return state;
}

DeviceView::DeviceView(const QString &model, const QString &variant, QWidget *parent)
    : QWidget(parent), viewState(keyPictureFor(model, variant)), picture(assetPixmap(viewState.picturePath)) {
  setFixedSize(300, qRound(viewState.pictureHeight));
}

void DeviceView::paintEvent(QPaintEvent *) {
  if (picture.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Cover the box keeping the proportions; what does not fit is cut at the edges, centred.
  const QSizeF box = size();
  const QSizeF source = picture.size();
  const qreal scale = qMax(box.width() / source.width(), box.height() / source.height());
  const QSizeF shown(box.width() / scale, box.height() / scale);
  const QRectF cut((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2, shown.width(),
                   shown.height());
  painter.drawPixmap(rect(), picture, cut);
}
