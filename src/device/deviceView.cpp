// The key picture of each model and layout variant.
#include "device/deviceView.h"

#include "common/widgets/coverPicture.h"

// A model or variant not named here keeps the DeviceViewState defaults: the no_image picture at
// height 240. orlen and kivra ignore the variant, and kivra also keeps the default height.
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
    // Dropping the first three characters ("qv-") turns qv-wexan into the folder "wexan", for
    // example asset/wexan/img/KeyLH.png.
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
    : QWidget(parent), viewState(keyPictureFor(model, variant)) {
  // The width is always 300. The height is rounded to whole pixels, and the CoverPicture child is
  // given the same box, so the picture fills the view exactly.
  const QSize box(300, qRound(viewState.pictureHeight));
  setFixedSize(box);
  new CoverPicture(viewState.picturePath, box, this);
}
