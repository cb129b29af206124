// The orlen settings screen: key picture, preset panel and device menu on the left; keyboard layout,
// channel, mode and scroll speed, the key grid, the mode-dependent panels and the status line on the right.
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
class SliderDebounce;
class TN;

class OrlenView : public QWidget {
  Q_OBJECT
 public:
  // Builds the screen and starts the read of channel A.
  OrlenView(const QString &model, const QString &variant, const QString &port, QWidget *parent = nullptr);

  SettingsFrame &frame() { return settings; }
  // Pushes the state and the tables into the widgets.
  void redraw();

  // The controls' operations; each starts its device write without waiting for it.
  void changeChannel(const QString &name, const QString &value);
  void changeSense(const QString &name, const QString &label);
  void changeStick(const QString &name, const QString &label);
  void changeMouseVelocity(double value);
  void changeWheelVelocity(const QString &name, const QString &label);
  void changeMode(const QString &name, const QString &label);
  // Only preset loading sets the rotation; the screen has no control for it.
  void changeRotation(bool on);
  void keyboardUpdate(const QString &name, const QString &label);

  // The preset list's taps: one selects a row, two load its file.
  void selectPreset(int row);
  void loadPreset(int row);

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  enum class Panels { GameWork, Mouse, Pad };

  QWidget *buildLeftColumn();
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
  QWidget *panelBox(QRgb background, QSize size, QMargins margin, const char *title, QRgb titleColor,
                    const QList<QWidget *> &contents);
  DropdownItem *senseDropdown(const QString &name);

  void retranslate();
  void write(std::optional<SettingWrite> write);

  SettingsFrame settings;
  QString variantName;
  QPointer<OverlayLoading> overlay;

  PresetList *presetList = nullptr;
  DropdownItem *keyboard = nullptr;
  DropdownItem *channel = nullptr;
  DropdownItem *mode = nullptr;
  DropdownItem *wheelVelocity = nullptr;
  TN *status = nullptr;
  QList<KeyButton *> gridKeys;
  panels::ScreenTexts texts;

  // The mode row and what it holds; replaced with it.
  QWidget *modeRowHolder = nullptr;
  QWidget *modeRow = nullptr;
  std::optional<Panels> shownPanels;
  QList<KeyButton *> panelKeys;
  QList<DropdownItem *> panelDropdowns;
  panels::ScreenTexts panelTexts;
  SliderDebounce *mouseSlider = nullptr;
  int shownMouseVel = -1;
};
