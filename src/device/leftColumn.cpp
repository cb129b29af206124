// The left column every model settings screen shows.
#include "device/leftColumn.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/firmUpdate.h"
#include "common/pageStack.h"
#include "common/widgets/tn.h"
#include "device/deviceView.h"
#include "device/keyAssignment.h"
#include "device/presetActions.h"
#include "device/presetPanel.h"
#include "device/settingsFrame.h"
#include "editors/macroEditor.h"
#include "editors/stickAdjust.h"

namespace {

// Background of every device-menu button built by menuButton.
constexpr QRgb kMenuRed = 0xFFE57373;
// Background of the Save, Save as and Delete buttons under the preset list.
constexpr QRgb kPresetButton = 0xCC9C27B0;

}  // namespace

namespace panels {

// Only the selected row changes in the state, followed by an immediate redraw so the screen
// reflects the tap.
void selectPreset(SettingsFrame &frame, int row) {
  frame.state().selectedPreset = row;
  frame.redraw();
}

// Selection happens first (with its own redraw), then the file is read through the frame's handle,
// and a second redraw shows whatever the read put into the state.
void loadPreset(SettingsFrame &frame, int row) {
  selectPreset(frame, row);
  readPresetFile(frame.handle());
  frame.redraw();
}

// context is the receiver of every connection made here, so Qt drops them when it is destroyed.
// The lambdas keep frame by reference and therefore need it alive for as long as context.
PresetList *addPresetPanel(QVBoxLayout *layout, ScreenTexts &texts, SettingsFrame &frame, QObject *context) {
  layout->addWidget(padded(texts.text("main2.presetFiles", 16, 500, kScreenText), QMargins(15, 0, 0, 0)), 0,
                    Qt::AlignLeft);
  layout->addWidget(padded(texts.text("main2.presetFilesExp", 11, 400, kScreenText), QMargins(20, 0, 0, 0)), 0,
                    Qt::AlignLeft);
  QWidget *listBox = colouredBox(QStringLiteral("presetListBox"), 0x00000000, 5, 1, kScreenText);
  QVBoxLayout *listLayout = columnLayout(listBox);
  listLayout->setContentsMargins(5, 5, 5, 5);
  auto *list = new PresetList;
  list->setObjectName(QStringLiteral("presetList"));
  list->setFrameShape(QFrame::NoFrame);
  list->setFont(tnFont(12, 400));
  // A single tap only selects; the double tap below also loads the file.
  QObject::connect(list, &PresetList::tapped, context, [&frame](int row) { selectPreset(frame, row); });
  QObject::connect(list, &PresetList::doubleTapped, context, [&frame](int row) { loadPreset(frame, row); });
  listLayout->addWidget(list);
  layout->addWidget(boxed(listBox, QSize(250, 150), QMargins(15, 5, 5, 5)), 0, Qt::AlignLeft);

  ButtonLook look;
  look.background = kPresetButton;
  look.textSize = 14;
  look.weight = 500;
  look.padding = QMargins(5, 5, 5, 5);
  // One preset button: its caption's text key, its object name and the file operation run with the
  // frame's handle.
  struct PresetAction {
    const char *key;
    QString name;
    std::function<void(FrameHandle)> run;
  };
  const QList<PresetAction> actions{
      {"save", QStringLiteral("saveButton"), [](FrameHandle handle) { savePresetFile(handle); }},
      {"saveAs", QStringLiteral("saveAsButton"), [](FrameHandle handle) { saveAsPresetFile(handle); }},
      {"delete", QStringLiteral("deleteButton"), [](FrameHandle handle) { deletePresetFile(handle); }}};
  auto *buttons = new QWidget;
  QHBoxLayout *buttonRow = rowLayout(buttons);
  for (qsizetype i = 0; i < actions.size(); ++i) {
    QPushButton *b = texts.button(actions[i].key, look);
    b->setObjectName(actions[i].name);
    // The frame lives as long as the screen, which is the context: it outlives every press.
    QObject::connect(b, &QPushButton::clicked, context, [&frame, run = actions[i].run] { run(frame.handle()); });
    // Each button is boxed at 75 by 25. The first sits 20 from the left and the others 3 apart,
    // e.g. Save at 20, Save as and Delete at 3.
    buttonRow->addWidget(boxed(b, QSize(75, 25), QMargins(i == 0 ? 20 : 3, 3, 3, 3)), 0, Qt::AlignVCenter);
  }
  layout->addWidget(buttons, 0, Qt::AlignLeft);
  // The list is returned so the caller can keep it and fill it with preset files.
  return list;
}

QWidget *deviceMenuTitle(ScreenTexts &texts) {
  return padded(texts.text("main2.deviceMenu", 16, 500, kScreenText), QMargins(15, 20, 0, 0));
}

QWidget *menuButton(ScreenTexts &texts, const char *key, const QString &objectName, QSize size, QMargins margin,
                    QObject *context, std::function<void()> action) {
  ButtonLook look;
  look.background = kMenuRed;
  look.textSize = 12;
  look.weight = 600;
  look.padding = QMargins(5, 5, 5, 5);
  QPushButton *b = texts.button(key, look);
  b->setObjectName(objectName);
  // The action is moved into the connection; a press runs it with context as the receiver.
  QObject::connect(b, &QPushButton::clicked, context, std::move(action));
  return boxed(b, size, margin);
}

void pushPage(QWidget *screen, const std::function<QWidget *()> &make) {
  if (PageStack *stack = PageStack::of(screen)) stack->push(make());
}

MenuEntry firmwareUpdateEntry(QWidget *screen, SettingsFrame &frame, int width) {
  return {"main2.firmwareUpdate", QStringLiteral("firmwareUpdateButton"), width, [screen, &frame] {
            // Port and model are read from the frame when the button is pressed, not when the
            // entry is made.
            pushPage(screen, [&frame] { return new FirmUpdate(frame.portName(), frame.modelName()); });
          }};
}

MenuEntry stickAdjustmentEntry(QWidget *screen, SettingsFrame &frame, int width) {
  return {"main2.stickAdjustment", QStringLiteral("stickAdjustmentButton"), width, [screen, &frame] {
            pushPage(screen,
                     [&frame] { return new StickAdjust(frame.portName(), frame.modelName(), frame.state().params); });
          }};
}

MenuEntry macroEditorEntry(QWidget *screen, SettingsFrame &frame, int width) {
  return {"main2.macroEditor", QStringLiteral("macroEditorButton"), width, [screen, &frame] {
            pushPage(screen, [&frame] {
              // The labels in force: with lumir's function keys once a channel has been read.
              SettingsState &state = frame.state();
              // Labels and parameters are read at press time, so a channel read done before the
              // press is reflected.
              return new MacroEditor(frame.portName(), frame.modelName(), state.labels, state.params);
            });
          }};
}

MenuEntry allKeyClearEntry(SettingsFrame &frame, int width) {
  // This entry opens no page; it acts directly on the frame's handle.
  return {"main2.allKeyClear", QStringLiteral("allKeyClearButton"), width, [&frame] { allKeyClear(frame.handle()); }};
}

QWidget *leftColumn(QWidget *screen, SettingsFrame &frame, const QString &variant, ScreenTexts &texts,
                    const QList<QList<MenuEntry>> &menu, PresetList *&presetList) {
  auto *left = new QWidget;
  left->setObjectName(QStringLiteral("leftColumn"));
  QVBoxLayout *layout = columnLayout(left);
  // The picture of the model's keys sits at the top, built from the model name and variant.
  layout->addWidget(new DeviceView(frame.modelName(), variant), 0, Qt::AlignLeft);
  // The screen is the connection context for the preset panel, and the list it returns goes out
  // through presetList.
  presetList = addPresetPanel(layout, texts, frame, screen);

  layout->addWidget(deviceMenuTitle(texts), 0, Qt::AlignLeft);
  for (const QList<MenuEntry> &row : menu) {
    QList<QWidget *> buttons;
    for (qsizetype i = 0; i < row.size(); ++i)
      buttons.append(menuButton(texts, row[i].key, row[i].name, QSize(row[i].width, 30),
                                QMargins(i == 0 ? 15 : 3, 3, 3, 3), screen, row[i].run));
    // A row with one button is added as-is; only rows with several are wrapped in widgetRow.
    layout->addWidget(buttons.size() == 1 ? buttons.first() : widgetRow(buttons), 0, Qt::AlignLeft);
  }
  return left;
}

}  // namespace panels
