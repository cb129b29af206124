// The settings screen shared by pardel and wexan: key picture, preset panel and device menu on the
// left; LED, keyboard layout, channel and scroll speed bars, the mouse speed note, the model's key grid
// and the status line on the right.
#pragma once

#include <QList>
#include <QRgb>
#include <QWidget>
#include <optional>

#include "device/models/handModel.h"
#include "device/settingsView.h"

class DropdownItem;
class KeyButton;

class HandView;

// What sets one member's screen apart from the other's.
struct HandScreen {
  const HandModel &(*model)();
  QRgb jigglerBackground;
  // The key grid from the view's key buttons and its jiggler panel; mirrored for a device held in
  // the left hand (any layout variant but "rh").
  QWidget *(*keyGrid)(HandView &view, bool mirrored);
};

class HandView : public SettingsView {
  Q_OBJECT
 public:
  // Builds the screen and starts the read of channel A. kind must outlive the view.
  HandView(const HandScreen &kind, const QString &variant, const QString &port, QWidget *parent = nullptr);

  // Pushes the state and the tables into the widgets.
  void redraw();

  // The controls' operations; each starts its device write without waiting for it.
  void changeChannel(const QString &name, const QString &value);
  void ledUpdate(const QString &name, const QString &label);
  void ledColorUpdate(const QString &name, const QString &label);
  void keyboardUpdate(const QString &name, const QString &label);
  void changeWheelVelocity(const QString &name, const QString &label);
  void jigglerUpdate(const QString &name, const QString &label);
  // Only preset loading sets the mouse speed; the screen has no control for it.
  void changeMouseVelocity(double value);

  // Parts of the key grid: a key's button (140 wide) and the jiggler panel.
  KeyButton *key(const QString &name, QRgb background, int height);
  QWidget *modeJiggler();

 private:
  QWidget *buildRightColumn();

  const HandScreen &kind;

  DropdownItem *led = nullptr;
  DropdownItem *keyboard = nullptr;
  DropdownItem *channel = nullptr;
  DropdownItem *ledColor = nullptr;
  DropdownItem *wheelVelocity = nullptr;
  DropdownItem *jiggler = nullptr;
  QList<KeyButton *> keys;
};
