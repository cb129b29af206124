// The kivra settings screen: key picture, preset panel and device menu on the left; keyboard layout,
// scroll speed, the row of five keys and the status line on the right.
#pragma once

#include <QList>
#include <QWidget>

#include "device/settingsView.h"

class DropdownItem;
class KeyButton;

class KivraView : public QWidget {
  Q_OBJECT
 public:
  // Builds the screen and starts the read of channel A, the only one kivra has.
  KivraView(const QString &model, const QString &variant, const QString &port, QWidget *parent = nullptr);

  // Pushes the state and the tables into the widgets.
  void redraw();
  SettingsFrame &frame() { return parts.settings; }

  // The controls' operations; each starts its device write without waiting for it.
  void changeWheelVelocity(const QString &name, const QString &label);
  void keyboardUpdate(const QString &name, const QString &label);

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  SettingsScreenParts parts;
  QWidget *buildRightColumn();

  DropdownItem *keyboard = nullptr;
  DropdownItem *wheelVelocity = nullptr;
  QList<KeyButton *> keys;
};
