// The settings screen shared by pardel and wexan: key picture, preset panel and device menu on the
// left; LED, keyboard layout, channel and scroll speed bars, the mouse speed note, the model's key grid
// and the status line on the right.
#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QRgb>
#include <QWidget>
#include <optional>

#include "device/models/handModel.h"
#include "device/settingsFrame.h"

class DropdownItem;
class KeyButton;
class OverlayLoading;
class PresetList;
class QPushButton;
class TN;

class HandView;

// What sets one member's screen apart from the other's.
struct HandScreen {
  const HandModel &(*model)();
  QRgb jigglerBackground;
  // The key grid from the view's key buttons and its jiggler panel; mirrored for a device held in
  // the left hand (any layout variant but "rh").
  QWidget *(*keyGrid)(HandView &view, bool mirrored);
};

class HandView : public QWidget {
  Q_OBJECT
 public:
  // Builds the screen and starts the read of channel A. kind must outlive the view.
  HandView(const HandScreen &kind, const QString &variant, const QString &port, QWidget *parent = nullptr);

  SettingsFrame &frame() { return settings; }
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

  // The preset list's taps: one selects a row, two load its file.
  void selectPreset(int row);
  void loadPreset(int row);

  // Parts of the key grid: a key's button (140 wide) and the jiggler panel.
  KeyButton *key(const QString &name, QRgb background, int height);
  QWidget *modeJiggler();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  QWidget *buildLeftColumn();
  QWidget *buildRightColumn();
  TN *text(const char *key, qreal size, int weight, QRgb color);
  QPushButton *button(const char *key, QRgb background, qreal textSize, int weight);
  DropdownItem *dropdown(const QString &name, const QStringList &items,
                         void (HandView::*operation)(const QString &, const QString &));
  void retranslate();
  void write(std::optional<SettingWrite> write);

  const HandScreen &kind;
  SettingsFrame settings;
  QString variantName;
  QPointer<OverlayLoading> overlay;

  PresetList *presetList = nullptr;
  DropdownItem *led = nullptr;
  DropdownItem *keyboard = nullptr;
  DropdownItem *channel = nullptr;
  DropdownItem *ledColor = nullptr;
  DropdownItem *wheelVelocity = nullptr;
  DropdownItem *jiggler = nullptr;
  TN *status = nullptr;
  QList<KeyButton *> keys;
  QList<QPair<TN *, const char *>> texts;
  QList<QPair<QPushButton *, const char *>> buttonTexts;
};

// Lays the items out one below the other, or side by side, with no spacing; each keeps its own size.
QWidget *handColumn(const QList<QWidget *> &items);
QWidget *handRow(const QList<QWidget *> &items, Qt::Alignment alignment);
