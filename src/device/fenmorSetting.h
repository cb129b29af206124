// The fenmor settings screen: key picture, preset panel and device menu on the left; LED condition,
// keyboard layout, channel, mode, LED colour and scroll speed, the numbered keys, the key area with
// its mode-dependent panels, the Z keys and the status line on the right.
#pragma once

#include "device/settingPanels.h"
#include "device/settingsFrame.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class DropdownItem;
class KeyButton;
class OverlayLoading;
class PresetList;
class SliderDebounce;
class TN;

class FenmorView : public QWidget {
  Q_OBJECT
 public:
  // Builds the screen and starts the read of channel A.
  FenmorView(const QString &model, const QString &variant, const QString &port, QWidget *parent = nullptr);

  SettingsFrame &frame() { return settings; }
  // Pushes the state and the tables into the widgets.
  void redraw();

  // The controls' operations; each starts its device write (or read) without waiting for it.
  void changeChannel(const QString &name, const QString &value);
  void changeSense(const QString &name, const QString &label);
  void changeFwd2Sense(const QString &name, const QString &label);
  void changeStick(const QString &name, const QString &label);
  void changeRotation(bool on);
  void changeMouseVelocity(double value);
  void changeWheelVelocity(const QString &name, const QString &label);
  void changeMode(const QString &name, const QString &label);
  void ledUpdate(const QString &name, const QString &label);
  void ledColorUpdate(const QString &name, const QString &label);
  void keyboardUpdate(const QString &name, const QString &label);

  // The preset list's taps: one selects a row, two load its file.
  void selectPreset(int row);
  void loadPreset(int row);

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  enum class Panels { Game, Work, Mouse, Pad };
  // What the key area is built for: its panels, and whether the firmware has "Up2" and "Down2".
  struct KeyArea {
    Panels panels = Panels::Game;
    bool secondUpDown = false;
    bool operator==(const KeyArea &) const = default;
  };
  // A drop-down and the entry it shows for the parameter table.
  struct Shown {
    DropdownItem *dropdown;
    std::function<QString(const ParamTable &)> entry;
  };

  QWidget *buildLeftColumn();
  QWidget *buildRightColumn();
  KeyButton *key(const QString &name, QRgb background, int width, int height, QList<KeyButton *> &into);
  DropdownItem *dropdown(const QString &name, const QStringList &items,
                         void (FenmorView::*operation)(const QString &, const QString &),
                         std::function<QString(const ParamTable &)> entry, QList<Shown> &into);

  // The key area, built anew whenever it would differ from the one shown.
  void showKeyArea(const KeyArea &area);
  QWidget *keyGroup(const QStringList &names, QRgb background, int height);
  QWidget *upDownGroup(const KeyArea &area);
  QWidget *modeGame();
  QWidget *modeWork();
  QWidget *modeMouse();
  QWidget *modePad();
  QWidget *senseGame();
  QWidget *senseWork();
  QWidget *senseMouse();
  QWidget *sensePad();
  QWidget *panelTitle(const char *key, QRgb color);
  DropdownItem *senseDropdown(const QString &name);
  QWidget *rotationRow(QMargins padding, QRgb tickedFill, QRgb untickedFill);

  void write(std::optional<SettingWrite> write);

  SettingsFrame settings;
  QString variantName;
  QPointer<OverlayLoading> overlay;
  panels::ScreenTexts texts;

  PresetList *presetList = nullptr;
  QList<Shown> dropdowns;
  QList<KeyButton *> fixedKeys;
  TN *status = nullptr;

  // The key area and what it holds; replaced with it.
  QWidget *keyAreaHolder = nullptr;
  QWidget *keyAreaRow = nullptr;
  std::optional<KeyArea> shownArea;
  QList<KeyButton *> areaKeys;
  QList<Shown> areaDropdowns;
  panels::ScreenTexts areaTexts;
  SliderDebounce *mouseSlider = nullptr;
  int shownMouseVel = -1;
  panels::ControlledCheck *rotation = nullptr;
};
