// The kivra settings screen: key picture, preset panel and device menu on the left; keyboard layout,
// scroll speed, the row of five keys and the status line on the right.
#pragma once

#include "device/settingPanels.h"
#include "device/settingsFrame.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class DropdownItem;
class KeyButton;
class OverlayLoading;
class PresetList;
class TN;

class KivraView : public QWidget {
  Q_OBJECT
 public:
  // Builds the screen and starts the read of channel A, the only one kivra has.
  KivraView(const QString &model, const QString &variant, const QString &port, QWidget *parent = nullptr);

  SettingsFrame &frame() { return settings; }
  // Pushes the state and the tables into the widgets.
  void redraw();

  // The controls' operations; each starts its device write without waiting for it.
  void changeWheelVelocity(const QString &name, const QString &label);
  void keyboardUpdate(const QString &name, const QString &label);

  // The preset list's taps: one selects a row, two load its file.
  void selectPreset(int row);
  void loadPreset(int row);

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  QWidget *buildLeftColumn();
  QWidget *buildRightColumn();
  void write(std::optional<SettingWrite> write);

  SettingsFrame settings;
  QString variantName;
  QPointer<OverlayLoading> overlay;
  panels::ScreenTexts texts;

  PresetList *presetList = nullptr;
  DropdownItem *keyboard = nullptr;
  DropdownItem *wheelVelocity = nullptr;
  QList<KeyButton *> keys;
  TN *status = nullptr;
};
