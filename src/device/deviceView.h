// The picture of a model's key layout that every settings screen shows beside its key buttons.
#pragma once

#include <QWidget>

struct DeviceViewState {
  QString picturePath = QStringLiteral("asset/img/no_image.png");
  qreal pictureHeight = 240;
};

// The picture and its height for a model and layout variant.
DeviceViewState keyPictureFor(const QString &model, const QString &variant);

// Chosen once from the model and layout variant, drawn 300 wide covering its box.
class DeviceView : public QWidget {
  Q_OBJECT
 public:
  DeviceView(const QString &model, const QString &variant, QWidget *parent = nullptr);
  const DeviceViewState &state() const { return viewState; }

 private:
  DeviceViewState viewState;
};
