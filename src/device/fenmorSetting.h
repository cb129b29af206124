// The fenmor settings screen: key picture, preset panel and device menu on the left; LED condition,
// keyboard layout, channel, mode, LED colour and scroll speed, the numbered keys, the key area with
// its mode-dependent panels, the Z keys and the status line on the right.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "device/settingsView.h"

class DropdownItem;
class KeyButton;

class FenmorView : public QWidget {
  Q_OBJECT
 public:
  // Builds the screen and starts the read of channel A.
  FenmorView(const QString &model, const QString &variant, const QString &port, QWidget *parent = nullptr);

  // Pushes the state and the tables into the widgets.
  void redraw();
  SettingsFrame &frame() { return parts.settings; }
  // The channel controls' operations.
  ModeChannelControls &controls() { return modes; }

  // The operations of the device-wide controls and the LED colour; each starts its device write
  // without waiting for it.
  void ledUpdate(const QString &name, const QString &label);
  void ledColorUpdate(const QString &name, const QString &label);
  void keyboardUpdate(const QString &name, const QString &label);

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  SettingsScreenParts parts;
  ModeChannelControls modes;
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

  QWidget *buildRightColumn();
  KeyButton *key(const QString &name, QRgb background, int width, int height, QList<KeyButton *> &into);
  template <class Owner>
  DropdownItem *dropdown(Owner *owner, const QString &name, const QStringList &items,
                         void (Owner::*operation)(const QString &, const QString &),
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
  DropdownItem *senseDropdown(const QString &name);
  QWidget *rotationRow(QMargins padding, QRgb tickedFill, QRgb untickedFill);

  QList<Shown> dropdowns;
  QList<KeyButton *> fixedKeys;

  // The key area and what it holds; replaced with it.
  QWidget *keyAreaHolder = nullptr;
  QWidget *keyAreaRow = nullptr;
  std::optional<KeyArea> shownArea;
  QList<KeyButton *> areaKeys;
  QList<Shown> areaDropdowns;
  panels::ScreenTexts areaTexts;
  panels::MouseSpeed mouseSpeed;
  panels::ControlledCheck *rotation = nullptr;
};
