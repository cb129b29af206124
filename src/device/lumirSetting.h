// The lumir settings screen: key picture, preset panel and device menu on the left; channel, mode,
// scroll speed, LED colour, keyboard layout and release wait, the key grid with the mode-dependent
// panels, and the status line on the right.
#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "device/settingsView.h"

class DropdownItem;
class KeyButton;
class LedSlider;
class QLineEdit;

class LumirView : public QWidget {
  Q_OBJECT
 public:
  // Builds the screen and starts the read of the channel shown as "1".
  LumirView(const QString &model, const QString &variant, const QString &port, QWidget *parent = nullptr);

  // Pushes the state and the tables into the widgets.
  void redraw();
  SettingsFrame &frame() { return parts.settings; }
  // The channel controls' operations.
  ModeChannelControls &controls() { return modes; }

  // The operations of the LED colour, the release wait and the keyboard layout (the screen has no
  // control for the rotation); each starts its device work without waiting for it.
  // An LED slider let go: the component ("ledR", "ledG" or "ledB") goes to the device.
  void ledColorUpdate(const QString &name, double value);
  void changeReleaseWait(const QString &text);
  void keyboardUpdate(const QString &name, const QString &label);

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  SettingsScreenParts parts;
  ModeChannelControls modes;
  enum class Panels { Game, Work, Mouse, Pad };

  // A drop-down that shows the entry of items at the stored parameter.
  struct Bound {
    DropdownItem *dropdown;
    QString param;
    const QStringList *items;
  };

  QWidget *buildRightColumn();
  QWidget *settingsPanel();
  QWidget *keyboardPanel();
  QWidget *keyLine(const QStringList &names, QRgb colour, int height, bool across);
  QWidget *sideRow();

  KeyButton *key(const QString &name, QRgb background, int width, int height, QList<KeyButton *> &list);
  template <class Owner>
  DropdownItem *dropdown(Owner *owner, QList<Bound> &list, const QString &name, const QString &param,
                         const QStringList &items, void (Owner::*change)(const QString &, const QString &));

  // The mode and sensitivity panels, built anew whenever "mode" asks for other ones.
  void showPanels(Panels chosen);
  QWidget *modeGame();
  QWidget *modeWork();
  QWidget *modeMouse();
  QWidget *modePad();
  QWidget *senseGame();
  QWidget *senseWork();
  QWidget *senseMouse();
  QWidget *sensePad();
  QWidget *keyStack(const QStringList &names, QRgb colour, int width, int height);
  QWidget *captionedSense(const QString &caption, const QString &param, QRgb colour);

  QLineEdit *releaseWait = nullptr;
  QList<LedSlider *> ledSliders;
  QList<KeyButton *> gridKeys;
  QList<Bound> dropdowns;

  // The mode and sensitivity panels and what they hold; replaced with them.
  QWidget *panelsHolder = nullptr;
  QWidget *shownPanelWidget = nullptr;
  std::optional<Panels> shownPanels;
  QList<KeyButton *> panelKeys;
  QList<Bound> panelDropdowns;
  panels::ScreenTexts panelTexts;
  panels::MouseSpeed mouseSpeed;
};
