// What the settings screen suites share: the simulated device's port and waits on its exchanges,
// the program-wide tables put back before each case, finding and pressing widgets, answering
// dialogs, and a screen on a page as the program opens it with the questions asked of its widgets.
#pragma once

#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "app/deviceSetting.h"
#include "common/pageStack.h"
#include "common/tables/orderedMap.h"
#include "common/widgets/dropdownItem.h"
#include "device/keyButton.h"
#include "device/presetPanel.h"

class BaseFrame;
class OrlenView;

namespace screentest {

// The port the simulated device sits behind.
inline const QString kPort = QStringLiteral("/dev/ttyACM0");

// Runs the event loop for the time.
void pause(int ms);

// Whether the channel read with this command ended within 15 s (its port session closed); then the
// fetch's own wait and the pause after it (afterMs) pass.
bool readEnded(const QString &command = QStringLiteral("read100;"), int afterMs = 2700);

// Whether every exchange on the port has closed it within the time, so no write is left running;
// 50 ms more pass after.
bool settled(int timeoutMs = 3000);

// The commands the device received, once there are count of them (or 5 s have passed) and afterMs
// more.
QStringList commandsOnceThere(qsizetype count, int afterMs = 0);

template <typename T>
T *visibleChild(const QWidget *root, const QString &name) {
  for (T *child : root->findChildren<T *>(name))
    if (child->isVisible()) return child;
  return nullptr;
}

// Presses the button of the dialog that opens over the window within 3 s, after typing the text
// into its field when one is given; false when no dialog opened, or it had no field for the text.
bool answerDialog(QWidget *window, const QString &button, const std::optional<QString> &typed = {});

// The program-wide key and parameter tables of the models as noted; every case starts from them.
class StartTables {
 public:
  void note(const QStringList &models);
  void restore() const;

 private:
  QMap<QString, ParamTable> params;
  QMap<QString, KeyTable> keys;
};

// The questions the suites ask of a settings screen's widgets.
class ScreenProbe {
 public:
  virtual ~ScreenProbe() = default;
  // The settings screen itself.
  virtual QWidget *screen() const = 0;

  QString status() const;
  KeyButton *key(const QString &name) const;
  QString caption(const QString &name) const;
  DropdownItem *dropdown(const QString &name) const;
  QString shown(const QString &name) const;
  // A choice in the drop-down's list, as the user makes it.
  void choose(const QString &name, const QString &entry) const;
  void click(const QString &button) const;
  PresetList *presetList() const;
  // The centre of the preset list's one row of that name; (-1, -1) without exactly one.
  QPoint presetRow(const QString &name) const;
  // A user's double tap on the preset list: a press and release, then the press the system makes a
  // double click.
  void doubleTap(const QPoint &at) const;
  // The same on the preset list's one row of that name.
  void doubleTap(const QString &name) const;
};

// Puts the view in a titled frame filling the page; gives the frame.
BaseFrame *framed(QWidget *page, QWidget *view, const QString &title);
// Whether the overlay over the frame's body shows the loading state.
bool showsLoading(const BaseFrame *frame);

// A screen as the settings screen choice opens it: the view in its titled frame on a page of its
// own, on top of another page, in a window of the opening size.
template <class View>
struct ScreenPage : ScreenProbe {
  PageStack stack;
  QPointer<QWidget> page;
  QPointer<View> view;
  BaseFrame *frame = nullptr;

  ScreenPage(View *shown, const QString &title) : page(new QWidget), view(shown) {
    stack.resize(1200, 720);
    stack.push(new QWidget);
    frame = framed(page, shown, title);
    stack.push(page);
    stack.show();
  }

  QWidget *screen() const override { return view; }
  bool loading() const { return showsLoading(frame); }
};

// The model's page as a device card opens it, on top of another page, in a window of the opening
// size.
struct DeviceCard : ScreenProbe {
  PageStack stack;
  QPointer<DeviceSetting> page;

  explicit DeviceCard(const QString &model, const QString &variant = QStringLiteral("std"));

  QWidget *screen() const override;
  OrlenView *view() const;
  bool loading() const;
};

// The orlen page as a device card opens it, once its channel read is over and its message gone.
struct ReadOrlenCard : DeviceCard {
  ReadOrlenCard();
};

}  // namespace screentest
