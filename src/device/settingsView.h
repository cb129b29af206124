// What every model's settings screen holds: the settings frame with the texts and parts each screen
// shows the same way, and for the screens with modes (orlen, fenmor, lumir) the operations of their
// channel controls.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "device/leftColumn.h"
#include "device/models/modelRules.h"
#include "device/settingPanels.h"
#include "device/settingsFrame.h"

// Held by the screen widget it is built for, and gone with it.
class SettingsScreenParts {
 public:
  // redraw pushes the state and the tables into the screen's widgets.
  SettingsScreenParts(QWidget *screen, const DeviceModel &model, const QString &variant, const QString &port,
                      std::function<void()> redraw);
  SettingsScreenParts(const SettingsScreenParts &) = delete;
  SettingsScreenParts &operator=(const SettingsScreenParts &) = delete;

  // The left column with the device menu's rows.
  QWidget *leftColumn(const QList<QList<panels::MenuEntry>> &menu);
  // The last step of a screen's constructor: the columns side by side, the texts (these and the
  // screen's own) following the language, the first redraw and the read of the first channel.
  void start(QWidget *left, QWidget *right, const QList<panels::ScreenTexts *> &moreTexts = {});
  // From the screen's show event: the overlay over a screen still loading.
  void shown();

  SettingsFrame settings;
  panels::CommonParts common;
  panels::ScreenTexts texts;

 private:
  QWidget *screen;
};

// The channel controls of a screen whose channel has modes: they write through the model's rules.
class ModeChannelControls {
 public:
  ModeChannelControls(SettingsFrame &settings, const rules::ModeControls &controls);

  // Each starts its device write without waiting for it.
  void changeChannel(const QString &name, const QString &value);
  void changeMode(const QString &name, const QString &label);
  void changeSense(const QString &name, const QString &label);
  void changeFwd2Sense(const QString &name, const QString &label);
  void changeStick(const QString &name, const QString &label);
  void changeWheelVelocity(const QString &name, const QString &label);
  void changeMouseVelocity(double value);
  void changeRotation(bool on);

 private:
  SettingsFrame &settings;
  const rules::ModeControls &controls;
};
