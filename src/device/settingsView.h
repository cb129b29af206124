// What every model's settings screen is built on: the widget around the settings frame with the
// texts and parts each screen shows the same way, and for the screens with modes (orlen, fenmor,
// lumir) the operations of their channel controls.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "device/leftColumn.h"
#include "device/models/modelRules.h"
#include "device/settingPanels.h"
#include "device/settingsFrame.h"

class SettingsView : public QWidget {
  Q_OBJECT
 public:
  SettingsFrame &frame() { return settings; }

 protected:
  // redraw pushes the state and the tables into the screen's widgets.
  SettingsView(const DeviceModel &model, const QString &variant, const QString &port, QWidget *parent,
               std::function<void()> redraw);

  // The left column with the device menu's rows.
  QWidget *leftColumn(const QList<QList<panels::MenuEntry>> &menu);
  // The last step of a screen's constructor: the columns side by side, the texts (these and the
  // screen's own) following the language, the first redraw and the read of the first channel.
  void start(QWidget *left, QWidget *right, const QList<panels::ScreenTexts *> &moreTexts = {});
  void showEvent(QShowEvent *event) override;

  SettingsFrame settings;
  QString variantName;
  panels::CommonParts common;
  panels::ScreenTexts texts;
};

// A screen whose channel has modes: its controls write through the model's rules.
class ModeSettingsView : public SettingsView {
  Q_OBJECT
 public:
  // Each starts its device write without waiting for it.
  void changeChannel(const QString &name, const QString &value);
  void changeMode(const QString &name, const QString &label);
  void changeSense(const QString &name, const QString &label);
  void changeFwd2Sense(const QString &name, const QString &label);
  void changeStick(const QString &name, const QString &label);
  void changeWheelVelocity(const QString &name, const QString &label);
  void changeMouseVelocity(double value);
  void changeRotation(bool on);

 protected:
  ModeSettingsView(const DeviceModel &model, const rules::ModeControls &controls, const QString &variant,
                   const QString &port, QWidget *parent, std::function<void()> redraw);

 private:
  const rules::ModeControls &controls;
};
