// The settings screen shared by pardel and wexan: key picture, preset panel and device menu on the
// left; LED, keyboard layout, channel and scroll speed bars, the mouse speed note, the model's key grid
// and the status line on the right.
#pragma once

#include <QList>
#include <QRgb>
#include <QWidget>

#include "device/models/handModel.h"
#include "device/settingsView.h"

class DropdownItem;
class KeyButton;

class HandSettingsScreen;

// What sets one member's screen apart from the other's.
struct HandScreen {
  const HandModel &(*model)();
  QRgb jigglerBackground;
  // The key grid from the view's key buttons and its jiggler panel; mirrored for a device held in
  // the left hand (any layout variant but "rh").
  QWidget *(*keyGrid)(HandSettingsScreen &screen, bool mirrored);
};

// Built onto the member's view widget, which holds it: the view passes its show event on to shown.
class HandSettingsScreen {
 public:
  // Builds the screen and starts the read of channel A. kind must outlive the view.
  HandSettingsScreen(QWidget *view, const HandScreen &kind, const QString &variant, const QString &port);
  HandSettingsScreen(const HandSettingsScreen &) = delete;
  HandSettingsScreen &operator=(const HandSettingsScreen &) = delete;

  SettingsFrame &frame() { return parts.settings; }
  void shown() { parts.shown(); }

  // Pushes the state and the tables into the widgets.
  void redraw();

  // The controls' operations; each starts its device write without waiting for it.
  void changeChannel(const QString &name, const QString &value);
  void ledUpdate(const QString &name, const QString &label);
  void ledColorUpdate(const QString &name, const QString &label);
  void keyboardUpdate(const QString &name, const QString &label);
  void changeWheelVelocity(const QString &name, const QString &label);
  void jigglerUpdate(const QString &name, const QString &label);

  // Parts of the key grid: a key's button (140 wide) and the jiggler panel.
  KeyButton *key(const QString &name, QRgb background, int height);
  QWidget *modeJiggler();

 private:
  QWidget *buildRightColumn();

  QWidget *view;
  const HandScreen &kind;
  SettingsScreenParts parts;

  DropdownItem *led = nullptr;
  DropdownItem *keyboard = nullptr;
  DropdownItem *channel = nullptr;
  DropdownItem *ledColor = nullptr;
  DropdownItem *wheelVelocity = nullptr;
  DropdownItem *jiggler = nullptr;
  QList<KeyButton *> keys;
};
