// The orlen settings screen: key picture, preset panel and device menu on the left; keyboard layout,
// channel, mode and scroll speed, the key grid, the mode-dependent panels and the status line on the right.
#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "device/settingsView.h"

class DropdownItem;
class KeyButton;

class OrlenView : public QWidget {
  Q_OBJECT
 public:
  // Builds the screen and starts the read of channel A.
  OrlenView(const QString &model, const QString &variant, const QString &port, QWidget *parent = nullptr);

  // Pushes the state and the tables into the widgets.
  void redraw();
  SettingsFrame &frame() { return parts.settings; }
  // The channel controls' operations.
  ModeChannelControls &controls() { return modes; }

  // The keyboard layout's operation (the screen has no control for the rotation).
  void keyboardUpdate(const QString &name, const QString &label);

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  SettingsScreenParts parts;
  ModeChannelControls modes;
  enum class Panels { GameWork, Mouse, Pad };

  QWidget *buildRightColumn();
  KeyButton *key(const QString &name, QRgb background, int width, int height);

  // The mode row, built anew whenever the panels for "mode" differ from the ones shown.
  void showPanels(Panels panels);
  QWidget *modeGW();
  QWidget *modeMouse();
  QWidget *modePad();
  QWidget *senseGW();
  QWidget *senseMouse();
  QWidget *sensePad();
  DropdownItem *senseDropdown(const QString &name);

  DropdownItem *keyboard = nullptr;
  DropdownItem *channel = nullptr;
  DropdownItem *mode = nullptr;
  DropdownItem *wheelVelocity = nullptr;
  QList<KeyButton *> gridKeys;

  // The mode row and what it holds; replaced with it.
  QWidget *modeRowHolder = nullptr;
  QWidget *modeRow = nullptr;
  std::optional<Panels> shownPanels;
  QList<KeyButton *> panelKeys;
  QList<DropdownItem *> panelDropdowns;
  panels::ScreenTexts panelTexts;
  panels::MouseSpeed mouseSpeed;
};
