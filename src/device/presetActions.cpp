// The preset panel's operations. Loading runs on the frame's shared state, so a screen closed in
// the middle of it leaves the device work going to its end.
#include "device/presetActions.h"

#include <QFile>
#include <QFileInfo>

#include "common/delay.h"
#include "common/files.h"
#include "common/folders.h"
#include "common/widgets/dialogs.h"
#include "device/keyAssignment.h"
#include "device/presetFile.h"
#include "serial/serialLink.h"

using namespace std::chrono_literals;

namespace {

// Loading starts the setting writes this far apart without waiting for them.
constexpr auto kSettingWriteGap = 200ms;

bool hasSelection(const SettingsState &state) {
  return state.selectedPreset >= 0 && state.selectedPreset < state.presetFileNames.size();
}

QString selectedPath(const SettingsState &state) {
  return state.presetFolder + state.pathSeparator + state.presetFileNames.at(state.selectedPreset);
}

// Writes the current keys and settings into the named file of the preset folder, reports, relists.
// The name is a copy: it may come from the file name list, which a listing replaces.
void savePreset(const FrameHandle &frame, QString name) {
  SettingsState &state = frame.state();
  // Never a file beside the folder: the folder is set before anything is written into it.
  if (state.presetFolder.isEmpty()) loadFiles(frame);
  const DeviceModel &model = frame.model();
  const QString text = presetText(model.name, model.preset, model.keyNames(), state.keys, state.params);
  // Whole or not at all: a failed write leaves the file as it was.
  const bool written = writeWholeFile(state.presetFolder + state.pathSeparator + name, text.toUtf8());
  frame.textUpdate(qtTrId(written ? "main2.presetSaved" : "main2.writeError"));
  loadFiles(frame);
}

}  // namespace

void loadFiles(FrameHandle frame) {
  SettingsState &state = frame.state();
  state.presetFileNames.clear();
  state.presetFolder = presetFolderFor(frame.modelName());
  // A folder that cannot be made lists nothing; saving into it then reports the failure.
  makeFolder(state.presetFolder);
  state.presetFileNames = folderEntries(state.presetFolder);
  frame.redraw();
}

void savePresetFile(FrameHandle frame) {
  const SettingsState &state = frame.state();
  if (!hasSelection(state)) {
    frame.textUpdate(qtTrId("main2.errFileSelect"));
    return;
  }
  savePreset(frame, state.presetFileNames.at(state.selectedPreset));
}

QCoro::Task<void> saveAsPresetFile(FrameHandle frame) {
  QWidget *screen = frame.screen();
  if (!screen) co_return;
  const std::optional<QString> name =
      co_await DialogUtils::showEditingDialog(screen, qtTrId("main2.inputFileName"), QString());
  if (!name || name->isEmpty()) co_return;
  // A name that would leave the preset folder, or name none, is refused.
  if (!fileNameAllowed(*name)) {
    frame.textUpdate(qtTrId("main2.errFileName"));
    co_return;
  }
  savePreset(frame, *name);
}

int selectionAfterDelete(int selected, int remaining) {
  if (remaining == 0) return -1;
  return selected >= remaining ? selected - 1 : selected;
}

QCoro::Task<void> deletePresetFile(FrameHandle frame) {
  SettingsState &state = frame.state();
  QWidget *screen = frame.screen();
  if (!hasSelection(state)) {
    frame.textUpdate(qtTrId("main2.errFileSelect"));
    co_return;
  }
  if (!screen) co_return;
  const std::optional<bool> answer = co_await DialogUtilsGeneral::showEditingDialog(screen, qtTrId("dialogDelete"));
  if (!answer.value_or(false) || !hasSelection(state)) co_return;

  if (!QFile::remove(selectedPath(state))) {
    frame.textUpdate(qtTrId("main2.writeError"));
    loadFiles(frame);
    co_return;
  }
  state.presetFileNames.removeAt(state.selectedPreset);
  state.selectedPreset = selectionAfterDelete(state.selectedPreset, int(state.presetFileNames.size()));
  frame.textUpdate(qtTrId("main2.presetDeleted"));
  loadFiles(frame);
}

QCoro::Task<void> readPresetFile(FrameHandle frame) {
  SettingsState &state = frame.state();
  const DeviceModel &model = frame.model();
  frame.setLoading(true);
  auto stop = [&frame](const QString &message) {
    frame.textUpdate(message);
    frame.setLoading(false);
  };

  if (!hasSelection(state)) {
    stop(qtTrId("main2.errFileSelect"));
    co_return;
  }
  const QFileInfo file(selectedPath(state));
  if (!file.isFile() || !file.isReadable()) {
    stop(qtTrId("main2.readError"));
    co_return;
  }
  // Checked whole before anything goes to the device.
  const PresetRead preset = readPresetText(ReadFile(file.filePath()), model.name, model.preset);
  if (preset.error == PresetError::OtherModel) {
    stop(model.preset.mismatchText.isEmpty() ? qtTrId("main2.errDevice") : model.preset.mismatchText);
    co_return;
  }
  if (preset.error) {
    stop(qtTrId("main2.errPresetFile"));
    co_return;
  }

  const QString port = frame.portName();
  if (!co_await SerialWritePrepare(0, port)) {
    stop(qtTrId("main2.readError"));
    co_return;
  }

  // A key whose labels the current layout lacks keeps its old assignment; the load goes on.
  QStringList skipped;
  const QStringList &keyNames = model.keyNames();
  for (qsizetype i = 0; i < preset.assignments.size() && i < keyNames.size(); ++i) {
    if (co_await updateKey(frame, keyNames.at(i), preset.assignments.at(i), false) == KeyWriteResult::NotInLayout)
      skipped.append(keyNames.at(i));
  }

  // A slider's value the device cannot take is neither kept nor sent; the load names it.
  QStringList outOfRange;
  for (qsizetype j = 0; j < model.preset.params.size(); ++j) {
    const QString &param = model.preset.params.at(j);
    if (presetValueInRange(model.preset, param, preset.values.at(j)))
      state.params[param] = preset.values.at(j);
    else
      outOfRange.append(param);
  }
  bool first = true;
  for (const QString &param : model.preset.settingWrites) {
    if (!model.presetSettingWrite) break;
    if (outOfRange.contains(param)) continue;
    // A stored value outside its setting's list is not written.
    std::optional<SettingWrite> write = model.presetSettingWrite(state.params, param, state.params.value(param));
    if (!write) continue;
    if (!first) co_await delay(kSettingWriteGap);
    first = false;
    frame.settingWrite(std::move(*write));
  }

  QString message = qtTrId("main2.presetLoaded");
  if (!skipped.isEmpty()) message += u' ' + qtTrId("main2.keysSkipped").arg(skipped.join(QStringLiteral(", ")));
  if (!outOfRange.isEmpty()) message += u' ' + qtTrId("main2.valuesSkipped").arg(outOfRange.join(QStringLiteral(", ")));
  stop(message);
}
