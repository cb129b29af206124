// Widget pieces the model settings screens share: gapless layouts, coloured boxes, the bars and
// panels of the right column, key buttons and drop-downs, the left column with its preset panel and
// device menu (leftColumn.h), the mouse speed slider, the rotation check box, the status line and
// the loading overlay.
#pragma once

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

#include "common/widgets/boxes.h"
#include "common/widgets/dropdownItem.h"
#include "device/deviceModel.h"

class KeyButton;
class OverlayLoading;
class PresetList;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class SettingsFrame;
class SliderDebounce;
class TN;
struct SettingsState;

// In a namespace of their own: other screens keep helpers of the same names.
namespace panels {

// #000000 at 87 %: the screens' dark texts.
constexpr QRgb kScreenText = 0xDE000000;

// Layouts without margins or spacing: every gap on the screens is a box's margin.
QVBoxLayout *columnLayout(QWidget *owner);
QHBoxLayout *rowLayout(QWidget *owner);

// A box with a background colour and rounded corners; its own name keeps the sheet off its children.
QWidget *colouredBox(const QString &name, QRgb background, int radius, int borderWidth = 0, QRgb border = 0);

// The stick picture of the Pad panels, scaled to cover the size. Named "stickPicture".
QWidget *stickPicture(QSize size);
// The stick picture under the Up/Down keys in Pad mode: 133 x 83, margin left 3, top 30.
QWidget *upDownStickPicture();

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

// A bar of the right column: a rounded box 720 wide and height high with margin 5 and the padding,
// holding the items in a row, centred vertically. Named name.
QWidget *settingBar(QRgb background, const QList<QWidget *> &items, const QString &name = QStringLiteral("settingBar"),
                    int height = 50, QMargins padding = QMargins(10, 0, 0, 0));
// The keyboard layout's caption and drop-down after the leading items, in a bar of the right column.
QWidget *keyboardLayoutBar(ScreenTexts &texts, DropdownItem *keyboard, const QList<QWidget *> &leading = {},
                           const QString &name = QStringLiteral("settingBar"));

// A panel title in its strip: the strip's height, its margin, and the title's padding inside it.
QWidget *titleStrip(TN *title, int height = 25, QMargins margin = QMargins(5, 5, 5, 5),
                    QMargins padding = QMargins(10, 5, 0, 0));

// A mode or sensitivity panel: a rounded box of the size with the margin outside it, holding its
// parts top to bottom at the left. Named name.
QWidget *panelBox(QRgb background, QSize size, QMargins margin, const QList<QWidget *> &parts,
                  const QString &name = QStringLiteral("panel"));

// The same topped by its title strip: the title (size 14, weight 700) from the texts.
QWidget *titledPanelBox(ScreenTexts &texts, QRgb background, QSize size, QMargins margin, const char *title,
                        QRgb titleColor, const QList<QWidget *> &parts);

// One row of a sensitivity panel: the axis label (size 14, weight 700, padding left 10), then its
// drop-down.
QWidget *axisRow(const QString &axis, QRgb color, QWidget *dropdown);

// Widgets side by side or one above the other, aligned at the top or the left.
QWidget *widgetRow(const QList<QWidget *> &items, Qt::Alignment alignment = Qt::AlignTop);
QWidget *widgetColumn(const QList<QWidget *> &items);

// Lays a screen out: its left and right columns side by side at the top, then space.
void layOutColumns(QWidget *screen, QWidget *left, QWidget *right);
// At every change of language: the texts follow it, then the screen's redraw runs.
void followLanguage(QWidget *screen, const QList<ScreenTexts *> &texts, std::function<void()> redraw);

// A key's button; a press opens the key's assignment through the frame.
KeyButton *keyButton(SettingsFrame &frame, QObject *context, const QString &name, QRgb background, int width,
                     int height);

// A drop-down of the items (none chosen, underlined) whose choice goes to the view's operation with
// the drop-down's name and the entry.
template <class View, class Owner>
DropdownItem *dropdown(View *view, const QString &name, const QStringList &items,
                       void (Owner::*operation)(const QString &, const QString &)) {
  return new DropdownItem([view, operation](const QString &n, const QString &c) { (view->*operation)(n, c); }, name,
                          items, QString(), true);
}

// Starts the write when there is one (a label outside a control's list makes none).
void writeSetting(SettingsFrame &frame, std::optional<SettingWrite> write);

// Takes the row of panels shown out of its holder and deletes it later, not now: the redraw that
// replaces it may come from inside one of its controls.
void retire(QWidget *holder, QWidget *shown);

// The mouse speed slider of a Mouse panel and the stored speed it last showed.
class MouseSpeed {
 public:
  // A new slider ("mouseSpeed") at the stored speed, held to 0..100; where it settles goes to report.
  SliderDebounce *make(int mouseVel, std::function<void(double)> report);
  // Its panel is gone.
  void clear() { slider = nullptr; }
  // Brings the slider to the stored speed once that speed itself changes; the position the user
  // set stays otherwise.
  void follow(int mouseVel);

 private:
  SliderDebounce *slider = nullptr;
  int shown = -1;
};

// Shows each key's entry of the key table on its button.
void showCaptions(const QList<KeyButton *> &keys, const KeyTable &table);

// What every screen shows of the frame the same way: the preset list, the status line and the
// loading overlay.
struct CommonParts {
  PresetList *presetList = nullptr;
  TN *status = nullptr;
  QPointer<OverlayLoading> overlay;

  // The status line ("statusLine", red, size 16) with its padding.
  QWidget *statusLine(QMargins padding);
  // The preset files, the status message and the loading state.
  void redraw(const SettingsState &state) const;
  // The overlay, at the screen's first show.
  void showOverlay(QWidget *screen, const SettingsState &state);
};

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
