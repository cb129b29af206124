// Key assignment on every settings screen: the key write of one key (key buttons, the all-key clear
// and preset loading), the all-key clear, and what a key button does when pressed.
#pragma once

#include "device/settingsFrame.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The labels of an assignment text "second + first + key"; empty where the text has none.
struct AssignmentLabels {
  QString key;
  QString first;
  QString second;
};
AssignmentLabels splitAssignment(const QString &text);

// The key codes of an assignment for layers 0, 1 and 2 (0 for a layer without a label); no value when
// one of its labels is not in the label list (a text made under another keyboard layout).
std::optional<QList<int>> assignmentCodes(const QString &text, const QList<int> &keyCodes, const QStringList &labels);

// The commands of one key write, in order: one per layer, then the extension flag where the key has
// a fourth address.
QStringList keyWriteCommands(const QList<int> &addresses, QList<int> codes, int width);

// When each model's key writes send "complete;".
KeyCompletion keyCompletionFor(const QString &model);

enum class KeyWriteResult {
  Written,
  // A write failed; the key's entry keeps its old text.
  Failed,
  // A label is not in the screen's label list: nothing was written.
  NotInLayout,
};

// updateKey: writes the assignment text to the key on the current channel and, when every write
// succeeded, stores it as the key's entry. single (a key button) holds the loading overlay and
// reports a label missing from the layout itself; the clear and the loading report for themselves.
QCoro::Task<KeyWriteResult> updateKey(FrameHandle frame, QString keyName, QString text, bool single);

// Writes the empty assignment to every key of the model, one after the other, under the overlay.
QCoro::Task<void> clearAllKeys(FrameHandle frame);
// allKeyClear: asks first, then clears every key.
QCoro::Task<void> allKeyClear(FrameHandle frame);

// A key button's press: the key selection page for the key, then the key write of what it returns.
QCoro::Task<void> pressKeyButton(FrameHandle frame, QString keyName);
