// Key assignment: splitting an assignment into codes, the key write and the all-key clear.
#include "device/keyAssignment.h"

#include "common/tables/keyCodes.h"
#include "common/widgets/dialogs.h"
#include "input/keySelection.h"
#include "serial/serialLink.h"

namespace {

const QString kJoin = QStringLiteral(" + ");
const QString kComplete = QStringLiteral("complete;");
// The key write's confirmed writes wait 1 ms, not the settings' 5 ms.
constexpr int kKeyWriteWaitMs = 1;
constexpr int kLayers = 3;

}  // namespace

// Example: "Ctrl + Shift + A" has separators at 4 and 12, giving key "A", first "Shift", second
// "Ctrl"; "Shift + A" gives key "A" and first "Shift". With three or more separators the first
// label keeps the inner " + " signs.
AssignmentLabels splitAssignment(const QString &text) {
  const qsizetype first = text.indexOf(kJoin);
  if (first < 0) return {text, QString(), QString()};
  const qsizetype last = text.lastIndexOf(kJoin);
  if (first == last) return {text.mid(first + kJoin.size()), text.left(first), QString()};
  return {text.mid(last + kJoin.size()), text.mid(first + kJoin.size(), last - first - kJoin.size()), text.left(first)};
}

// Labels are looked up in the order key, first, second, so the codes' order is layers 0, 1 and 2;
// the first unknown label ends the lookup.
std::optional<QList<int>> assignmentCodes(const QString &text, const QList<int> &keyCodes, const QStringList &labels) {
  const AssignmentLabels parts = splitAssignment(text);
  QList<int> codes;
  for (const QString &label : {parts.key, parts.first, parts.second}) {
    // The empty label stands first in every list: no key.
    const int code = codeForLabel(keyCodes, labels, label);
    if (code < 0) return std::nullopt;
    codes.append(code);
  }
  return codes;
}

// A key with a fourth address and a layer 0 code above 255 is written as the code minus 256 with
// flag 1: code 300 becomes 44 and flag 1. Codes missing from the list are written as 0; with fewer
// than three addresses only that many layers are written.
QStringList keyWriteCommands(const QList<int> &addresses, QList<int> codes, int width) {
  int flag = 0;
  if (addresses.size() > kLayers && codes.value(0) > 255) {
    codes[0] -= 256;
    flag = 1;
  }
  QStringList commands;
  for (int layer = 0; layer < kLayers && layer < addresses.size(); ++layer)
    commands.append(recordCommand(addresses.at(layer), codes.value(layer), width));
  if (addresses.size() > kLayers) commands.append(recordCommand(addresses.at(kLayers), flag, width));
  return commands;
}

// Both rules stay false for any model not named here.
KeyCompletion keyCompletionFor(const QString &model) {
  KeyCompletion rules;
  rules.everyKey = model == QLatin1String("qv-kivra");
  rules.afterClear =
      model == QLatin1String("qv-fenmor") || model == QLatin1String("qv-pardel") || model == QLatin1String("qv-wexan");
  return rules;
}

// The arguments are taken by value so the coroutine keeps its own copies across its suspensions.
QCoro::Task<KeyWriteResult> updateKey(FrameHandle frame, QString keyName, QString text, bool single) {
  const DeviceModel &model = frame.model();
  SettingsState &state = frame.state();
  if (single) frame.setLoading(true);

  // A key name missing from the model's list gives -1 and is handled like a label missing from the
  // layout.
  const int position = int(model.keyNames().indexOf(keyName));
  const std::optional<QList<int>> codes =
      position < 0 ? std::nullopt : assignmentCodes(text, state.keyCodes, state.labels);
  if (!codes) {
    if (single) {
      frame.textUpdate(qtTrId("main2.keysSkipped").arg(keyName));
      frame.setLoading(false);
    }
    co_return KeyWriteResult::NotInLayout;
  }

  const QString port = frame.portName();
  const QStringList commands = keyWriteCommands(model.keyAddresses(position, state.params), *codes, model.addressWidth);
  int failures = 0;
  // Every command is tried even after a failure, and each failing layer write adds its own error
  // message.
  for (qsizetype i = 0; i < commands.size(); ++i) {
    if (co_await SerialWriteCheck(0, port, commands.at(i), kKeyWriteWaitMs)) continue;
    ++failures;
    // The extension flag fails without a message of its own.
    if (i < kLayers) frame.textUpdate(qtTrId("main2.writeError"));
  }
  // The entry is kept as "name : text", and only when every command succeeded.
  if (failures == 0) {
    state.keys[keyName] = keyName + QStringLiteral(" : ") + text;
    if (model.keyCompletion.everyKey) frame.redraw();
  }
  // "complete;" is sent even after failures; during a clear of a model that only wants it
  // afterClear, it goes once at the end of clearAllKeys instead.
  if (single || model.keyCompletion.everyKey) co_await SerialWrite(port, kComplete);
  if (single) frame.setLoading(false);
  co_return failures == 0 ? KeyWriteResult::Written : KeyWriteResult::Failed;
}

// Each key's result is dropped; a key that fails keeps its old entry, and the clear goes on with
// the next key.
QCoro::Task<void> clearAllKeys(FrameHandle frame) {
  frame.setLoading(true);
  // The model's key name list is program-wide, so it outlives the screen.
  for (const QString &keyName : frame.model().keyNames()) co_await updateKey(frame, keyName, QString(), false);
  if (frame.model().keyCompletion.afterClear) co_await SerialWrite(frame.portName(), kComplete);
  frame.setLoading(false);
}

QCoro::Task<void> allKeyClear(FrameHandle frame) {
  QWidget *screen = frame.screen();
  if (!screen) co_return;
  // A closed dialog gives no answer and counts as no.
  const std::optional<bool> answer = co_await DialogUtilsGeneral::showEditingDialog(screen, qtTrId("dialogDelete"));
  if (!answer.value_or(false)) co_return;
  co_await clearAllKeys(frame);
}

QCoro::Task<void> pressKeyButton(FrameHandle frame, QString keyName) {
  QWidget *screen = frame.screen();
  if (!screen) co_return;
  const SettingsState &state = frame.state();
  const std::optional<QString> text =
      co_await openKeySelection(screen, state.keys.value(keyName), state.labels, state.params, frame.modelName(), 0);
  if (!text) co_return;
  // Not awaited: the overlay covers the screen until the write has ended.
  updateKey(frame, keyName, *text, true);
}
