// Widget pieces the model settings screens share: gapless layouts, coloured boxes, the bars and
// panels of the right column, the preset panel, the device menu, the rotation check box and the
// loading overlay.
#pragma once

#include "common/widgets/boxes.h"

#include <QAbstractButton>
#include <QList>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class OverlayLoading;
class PresetList;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class SettingsFrame;
class TN;

// In a namespace of their own: other screens keep helpers of the same names.
namespace panels {

// #000000 at 87 %: the screens' dark texts.
constexpr QRgb kScreenText = 0xDE000000;

// Layouts without margins or spacing: every gap on the screens is a box's margin.
QVBoxLayout *columnLayout(QWidget *owner);
QHBoxLayout *rowLayout(QWidget *owner);

// A box with a background colour and rounded corners; its own name keeps the sheet off its children.
QWidget *colouredBox(const QString &name, QRgb background, int radius, int borderWidth = 0, QRgb border = 0);

// The stick picture under the Up/Down keys in Pad mode: 133 x 83, covered, margin left 3, top 30.
// Named "stickPicture".
QWidget *stickPicture();

// Texts that follow the language: each is set from its translation key when made and again at
// every retranslate(). Widgets deleted meanwhile are passed over.
class ScreenTexts {
 public:
  // A text element; prefix goes in front of the translated text.
  TN *text(const char *key, qreal size, int weight, QRgb color, const QString &prefix = QString());
  QPushButton *button(const char *key, const ButtonLook &look);
  void retranslate() const;
  void clear();

 private:
  struct Text {
    QPointer<TN> label;
    const char *key;
    QString prefix;
  };
  struct Button {
    QPointer<QPushButton> button;
    const char *key;
  };
  QList<Text> texts;
  QList<Button> buttons;
};

// A bar of the right column: a rounded box 720 x 50 with margin 5 and left padding 10, holding the
// items in a row, centred vertically. Named "settingBar".
QWidget *settingBar(QRgb background, const QList<QWidget *> &items);

// A panel title in its strip: the strip's height, its margin, and the title's padding inside it.
QWidget *titleStrip(TN *title, int height = 25, QMargins margin = QMargins(5, 5, 5, 5),
                    QMargins padding = QMargins(10, 5, 0, 0));

// A mode or sensitivity panel: a rounded box of the size with the margin outside it, holding its
// parts top to bottom at the left. Named "panel".
QWidget *panelBox(QRgb background, QSize size, QMargins margin, const QList<QWidget *> &parts);

// One row of a sensitivity panel: the axis label (size 14, weight 700, padding left 10), then its
// drop-down.
QWidget *axisRow(const QString &axis, QRgb color, QWidget *dropdown);

// Widgets side by side or one above the other, aligned at the top or the left.
QWidget *widgetRow(const QList<QWidget *> &items, Qt::Alignment alignment = Qt::AlignTop);
QWidget *widgetColumn(const QList<QWidget *> &items);

// The preset list's taps: one selects a row, two select it and load its file.
void selectPreset(SettingsFrame &frame, int row);
void loadPreset(SettingsFrame &frame, int row);

// The preset panel of the left column, added to the layout: its title, the hint, the file list
// (named "presetList") and the buttons Save, Save as and Delete ("saveButton", "saveAsButton",
// "deleteButton"). select and load receive the list's taps.
PresetList *addPresetPanel(QVBoxLayout *layout, ScreenTexts &texts, SettingsFrame &frame, QObject *context,
                           std::function<void(int)> select, std::function<void(int)> load);

// The device menu's title, with its margin.
QWidget *deviceMenuTitle(ScreenTexts &texts);
// A device-menu button (white caption of size 12, weight 600 on #E57373, padding 5) in a box of
// the size with the margin; a press runs the action.
QWidget *menuButton(ScreenTexts &texts, const char *key, const QString &objectName, QSize size, QMargins margin,
                    QObject *context, std::function<void()> action);
// Shows the page on top of the stack that holds the screen.
void pushPage(QWidget *screen, QWidget *page);

// The loading overlay over the body of the page holding the screen, below its title bar so the
// back control stays usable; over the screen itself when it is on no page.
OverlayLoading *overlayForScreen(QWidget *screen);

// A check box the screen controls: a press reports the state asked for and changes nothing itself;
// the screen's redraw shows the stored state. Ticked it is filled with tickedFill, unticked with
// untickedFill, whatever the pointer does; the tick is white.
class ControlledCheck : public QAbstractButton {
  Q_OBJECT
 public:
  ControlledCheck(QRgb tickedFill, QRgb untickedFill, std::function<void(bool)> onChange, QWidget *parent = nullptr);

  void setTicked(bool on);
  bool ticked() const { return on; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QRgb tickedFill;
  QRgb untickedFill;
  bool on = false;
};

}  // namespace panels
