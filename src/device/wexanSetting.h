// The wexan settings screen: the family's screen (handSetting.h) with wexan's 16 keys in its grid.
#pragma once

#include "device/handSetting.h"

class WexanView : public QWidget {
  Q_OBJECT
 public:
  // Builds the screen and starts the read of channel A. The model name is the device's, "qv-wexan".
  WexanView(const QString &model, const QString &variant, const QString &port, QWidget *parent = nullptr);

  SettingsFrame &frame() { return screen.frame(); }
  // The controls' operations.
  HandSettingsScreen &controls() { return screen; }

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  HandSettingsScreen screen;
};
