// Macro command texts and the editor's rules for them.
#include "editors/macroCommand.h"

#include "input/selectionText.h"

// Only the first " => " splits: "Wait msec => 5 => 6" gives the name "Wait msec" and the value "5
// => 6".
MacroCommand splitCommand(const QString &text) {
  const qsizetype at = text.indexOf(kMacroSeparator);
  if (at < 0) return {text, QString(), false};
  return {text.left(at), text.mid(at + kMacroSeparator.size()), true};
}

QString joinCommand(const QString &name, const QString &value) {
  return name + kMacroSeparator + value;
}

std::optional<int> parseInteger(const QString &text) {
  bool ok = false;
  // Trimming allows blanks around the number; toInt in base 10 fails on empty text, on fractions
  // such as "1.5" and on values beyond int, and any failure gives no value.
  const int value = text.trimmed().toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

bool isKeyCommand(const QString &name) {
  static const QStringList names = {QStringLiteral("Press Key"), QStringLiteral("Release Key"),
                                    QStringLiteral("Write Key"), QStringLiteral("Press Write"),
                                    QStringLiteral("Release Write")};
  return names.contains(name);
}

bool isWaitCommand(const QString &name) {
  return name == u"Wait msec" || name == u"Wait sec";
}

std::optional<QString> keyCommand(const QString &name, const QString &selection) {
  QString key = selection;
  // Only the text after the first separator is kept, so "Shift : a" gives "a"; a selection without
  // a separator is taken whole.
  const qsizetype join = key.indexOf(kKeySeparator);
  if (join >= 0) key = key.mid(join + kKeySeparator.size());
  if (key.isEmpty()) return std::nullopt;
  // The two-trigger commands play a key on press and release; a macro there stays a key code.
  const bool plainKeyCommand = name != u"Press Write" && name != u"Release Write";
  // "Write Key" with "Macro.2" gives "Macro => Macro.2", while "Press Write" with the same key
  // gives "Press Write => Macro.2".
  if (plainKeyCommand && key.contains(kMacroLabel)) return joinCommand(kMacroCommandName, key);
  return joinCommand(name, key);
}

std::optional<QString> waitCommand(const QString &name, const QString &answer) {
  // Text that is not a number counts as 0, so it is refused like 0 and negatives; "250" for "Wait
  // msec" gives "Wait msec => 250".
  const int value = parseInteger(answer).value_or(0);
  if (value <= 0) return std::nullopt;
  return joinCommand(name, QString::number(value));
}

std::optional<QString> macroCallCommand(const QString &answer, int slotCount) {
  const std::optional<int> number = parseInteger(answer);
  // With slotCount 8, "3" gives "Macro => Macro.3", while "0", "9" or text give no value.
  if (!number || *number < 1 || *number > slotCount) return std::nullopt;
  return joinCommand(kMacroCommandName, kMacroLabel + QString::number(*number));
}

int insertionIndex(int selected, int addPosition, int count) {
  if (selected < 0) return count;
  // With selected 2 and count 5, addPosition 0 gives 3 and any other value gives 2; qBound keeps
  // the result within 0 to count.
  return qBound(0, addPosition == 0 ? selected + 1 : selected, count);
}

void moveCommand(QStringList &commands, int oldIndex, int newIndex) {
  if (oldIndex < 0 || oldIndex >= commands.size()) return;
  // newIndex counts rows from before the take, so a later target shifts down by one: moving 0 to 3
  // in [a,b,c,d] takes a, inserts it at 2 and gives [b,c,a,d].
  if (oldIndex < newIndex) --newIndex;
  const QString moved = commands.takeAt(oldIndex);
  commands.insert(qBound(0, newIndex, int(commands.size())), moved);
}

int selectionAfterRemoval(int selected, int count) {
  if (count == 0) return -1;
  // With five entries, removing the last one (selected 4, count now 4) selects the new last entry,
  // 3.
  if (selected >= count) return count - 1;
  return selected;
}
