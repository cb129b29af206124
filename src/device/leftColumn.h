// The left column every model settings screen shows: the picture of the model's keys, the preset
// panel and the device menu.
#pragma once

#include <QList>
#include <QMargins>
#include <QSize>
#include <QString>
#include <functional>

#include "device/settingPanels.h"

class PresetList;
class QVBoxLayout;
class SettingsFrame;

namespace panels {

// The preset list's taps: one selects a row, two select it and load its file.
void selectPreset(SettingsFrame &frame, int row);
void loadPreset(SettingsFrame &frame, int row);

// The preset panel of the left column, added to the layout: its title, the hint, the file list
// (named "presetList") and the buttons Save, Save as and Delete ("saveButton", "saveAsButton",
// "deleteButton"). The list's taps select and load its rows.
PresetList *addPresetPanel(QVBoxLayout *layout, ScreenTexts &texts, SettingsFrame &frame, QObject *context);

// The device menu's title, with its margin.
QWidget *deviceMenuTitle(ScreenTexts &texts);
// A device-menu button (white caption of size 12, weight 600 on #E57373, padding 5) in a box of
// the size with the margin; a press runs the action.
QWidget *menuButton(ScreenTexts &texts, const char *key, const QString &objectName, QSize size, QMargins margin,
                    QObject *context, std::function<void()> action);
// Shows the page that make builds on top of the stack that holds the screen; on no stack nothing
// is built.
void pushPage(QWidget *screen, const std::function<QWidget *()> &make);

// One button of the device menu: its caption's key, its name, its width and what a press does.
struct MenuEntry {
  const char *key;
  QString name;
  int width;
  std::function<void()> run;
};
// The entries the screens choose from: the firmware update, stick adjustment and macro editor pages
// for the frame's port and model, and the all-key clear.
MenuEntry firmwareUpdateEntry(QWidget *screen, SettingsFrame &frame, int width = 140);
MenuEntry stickAdjustmentEntry(QWidget *screen, SettingsFrame &frame, int width = 130);
MenuEntry macroEditorEntry(QWidget *screen, SettingsFrame &frame, int width = 140);
MenuEntry allKeyClearEntry(SettingsFrame &frame, int width = 130);

// The left column ("leftColumn"): the picture of the model's keys for the variant, the preset panel
// and the device menu, its buttons 30 high in the rows given (the first of a row 15 from the left,
// the rest 3 apart). The preset list goes to presetList.
QWidget *leftColumn(QWidget *screen, SettingsFrame &frame, const QString &variant, ScreenTexts &texts,
                    const QList<QList<MenuEntry>> &menu, PresetList *&presetList);

}  // namespace panels
