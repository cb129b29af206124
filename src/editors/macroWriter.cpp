// The macro slot write: tables, checks, records and the exchange.
#include "editors/macroWriter.h"

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "editors/macroCommand.h"
#include "serial/serialLink.h"

namespace {

constexpr int kMaxCommands = 15;
constexpr int kMaxByte = 255;
// Mode index 2 is DualTrigger, and catalogueFor, checkMacro and macroRecords all branch on it.
constexpr int kDualTriggerMode = 2;
// DualTrigger codes start at 7: the first DualTrigger command (position 0) goes as 7 and the
// second as 8.
constexpr int kDualTriggerBase = 7;
// Header: mode, iteration, one unused cell.
constexpr int kHeaderCells = 3;
// The device waits at least this long between commands.
constexpr int kShortestMsecWait = 50;

const QString kNone = QStringLiteral("000");
const QString kOne = QStringLiteral("001");
const QString kMax = QStringLiteral("255");

// True when the name part of any command is one of names; checkMacro uses it to find DualTrigger
// commands in a macro of another mode.
bool anyNamed(const QStringList &commands, const QStringList &names) {
  for (const QString &command : commands)
    if (names.contains(splitCommand(command).name)) return true;
  return false;
}

// The key code of a label and the extension flag: codes above 255 go as code - 256 with flag 1.
std::optional<std::pair<int, int>> keyCodeOf(const QString &label, const MacroTables &tables,
                                             const QStringList &labels) {
  if (label.isEmpty()) return std::nullopt;
  const int code = codeForLabel(tables.keyCodes, labels, label);
  if (code < 0) return std::nullopt;
  // Example: code 300 goes as 44 with flag 1, while 255 stays 255 with flag 0.
  if (code > kMaxByte) return std::pair(code - (kMaxByte + 1), 1);
  return std::pair(code, 0);
}

// The value record and its unit record of a wait: small waits as they are, long ones in units of 255.
// The value record is one byte, so the longest wait it can carry is 255 units: 65279 (255 x 255 + 254).
std::optional<std::pair<QString, QString>> waitRecords(const MacroCommand &command) {
  const std::optional<int> value = parseInteger(command.value);
  if (!value || *value <= 0) return std::nullopt;
  // Example: 1000 gives 1000 / 255 = 3 units with the unit record "255", and the remainder is
  // dropped. 65280 gives 256 units and is refused.
  if (*value >= kMaxByte) {
    const int units = *value / kMaxByte;
    if (units > kMaxByte) return std::nullopt;
    return std::pair(QString::number(units), kMax);
  }
  int sent = *value;
  // A wait below 255 goes with the unit "001". Only "Wait msec" is raised to the device minimum,
  // so 20 becomes 50.
  if (command.name == u"Wait msec" && sent < kShortestMsecWait) sent = kShortestMsecWait;
  return std::pair(QString::number(sent), kOne);
}

// The macro number a "Macro" command calls ("Macro.5" calls 5), when it names a slot.
std::optional<int> calledMacro(const QString &value, int slotCount) {
  if (!value.startsWith(kMacroLabel)) return std::nullopt;
  const std::optional<int> number = parseInteger(value.mid(kMacroLabel.size()));
  // With 20 slots, a value whose number is 0 or 21 gives no value.
  if (!number || *number < 1 || *number > slotCount) return std::nullopt;
  return number;
}

}  // namespace

MacroTables macroTablesFor(const QString &model) {
  const QString name = model.toLower();
  MacroTables tables;
  // A model without tables leaves slots and commands empty, so macroRecords refuses every number.
  if (const QList<int> *addresses = macroAddressFor(name)) tables.slotAddresses = *addresses;
  if (const QStringList *items = macroItemFor(name)) tables.commandNames = *items;
  // For lumir the mode names, key codes, 4-digit addresses and the extension flag in place of the
  // release wait all differ.
  const bool lumir = name == u"qv-lumir";
  tables.modeNames = lumir ? iterationModeWork() : iterationMode();
  tables.keyCodes = lumir ? lumirKeyCodes() : arrayKeyCode();
  tables.addressWidth = lumir ? 4 : 3;
  tables.hasReleaseWait = !lumir;
  return tables;
}

QStringList catalogueFor(const MacroTables &tables, int mode) {
  return mode == kDualTriggerMode ? dualTriggerItem() : tables.commandNames;
}

QStringList knownCommandNames(const MacroTables &tables) {
  QStringList names = tables.commandNames;
  // DualTrigger names are added only when the model offers a third mode, so readMacroText refuses
  // those commands for a model with two modes.
  if (tables.modeNames.size() > kDualTriggerMode) names << dualTriggerItem();
  return names;
}

std::optional<MacroRefusal> checkMacro(const MacroDraft &macro, const MacroTables &tables) {
  const QStringList &commands = macro.commands;
  if (commands.isEmpty()) return MacroRefusal{"macro.errCommand", 5};
  if (commands.size() > kMaxCommands) return MacroRefusal{"macro.errCommandLess15", 5};
  if (macro.mode == kDualTriggerMode) {
    if (macro.iteration != 1) return MacroRefusal{"macro.errIterationMust1", 5};
    // Two commands that pass these checks are Press Write and Release Write, so a command of the
    // other modes ("macro.errCommandUnmatched1") cannot be left among them.
    if (commands.size() != 2) return MacroRefusal{"macro.errCommandLess2", 5};
    if (splitCommand(commands.at(0)).name != dualTriggerItem().at(0))
      return MacroRefusal{"macro.errCommandDualTrigger1", 5};
    if (splitCommand(commands.at(1)).name != dualTriggerItem().at(1))
      return MacroRefusal{"macro.errCommandDualTrigger2", 5};
  } else if (anyNamed(commands, dualTriggerItem())) {
    // A DualTrigger command left in mode 0 or 1 is refused with a 10-second message.
    return MacroRefusal{"macro.errCommandUnmatched2", 10};
  }
  // 0 to 255 passes, so an iteration of 0 is accepted and fits the one-byte record.
  if (macro.iteration > kMaxByte) return MacroRefusal{"macro.errIterationLess255", 5};
  if (macro.iteration < 0) return MacroRefusal{"macro.errIterationMore0", 5};
  // The release wait is checked only for models whose Write Key carries it.
  if (tables.hasReleaseWait) {
    if (macro.releaseWait > kMaxByte) return MacroRefusal{"macro.errWaitless255", 5};
    if (macro.releaseWait < 0) return MacroRefusal{"macro.errWaitMore0", 5};
  }
  return std::nullopt;
}

std::optional<QList<MacroRecord>> macroRecords(const MacroDraft &macro, const MacroTables &tables,
                                               const QStringList &labels, int number) {
  // The number is 1-based: with 16 slots, 1 maps to slotAddresses[0] and 17 gives no value.
  if (number < 1 || number > tables.slotAddresses.size()) return std::nullopt;
  const int base = tables.slotAddresses.at(number - 1);
  const QStringList catalogue = catalogueFor(tables, macro.mode);
  const bool dualTrigger = macro.mode == kDualTriggerMode;

  // Mode goes at base and iteration at base + 1. base + 2 is unused and never sent, and commands
  // start at base + 3.
  QList<MacroRecord> records{{base, QString::number(macro.mode)}, {base + 1, QString::number(macro.iteration)}};
  int at = base + kHeaderCells;
  // Each value takes the next address in turn, so the cells of the commands follow each other
  // without gaps.
  auto add = [&](const QStringList &values) {
    for (const QString &value : values) records.append({at++, value});
  };
  for (const QString &text : macro.commands) {
    const MacroCommand command = splitCommand(text);
    const qsizetype position = catalogue.indexOf(command.name);
    if (!command.separated || position < 0) return std::nullopt;
    if (dualTrigger) {
      const auto key = keyCodeOf(command.value, tables, labels);
      if (!key) return std::nullopt;
      // A DualTrigger command takes nine cells: its code, the key code, the flag, then six fixed
      // values.
      add({QString::number(position + kDualTriggerBase), QString::number(key->first), QString::number(key->second),
           kNone, kMax, kNone, kNone, kMax, kNone});
      continue;
    }
    // The other modes send the 1-based catalogue position as the code, and each command takes
    // three cells.
    const QString code = QString::number(position + 1);
    if (isKeyCommand(command.name)) {
      const auto key = keyCodeOf(command.value, tables, labels);
      if (!key) return std::nullopt;
      // Release-wait models send "000" in the third cell except for Write Key, which carries the
      // release wait. Lumir sends the extension flag there instead.
      QString last = tables.hasReleaseWait ? kNone : QString::number(key->second);
      if (tables.hasReleaseWait && command.name == u"Write Key") last = QString::number(macro.releaseWait);
      add({code, QString::number(key->first), last});
    } else if (isWaitCommand(command.name)) {
      const auto wait = waitRecords(command);
      if (!wait) return std::nullopt;
      add({code, wait->first, wait->second});
    } else {
      const std::optional<int> called = calledMacro(command.value, int(tables.slotAddresses.size()));
      if (!called) return std::nullopt;
      // The called macro goes 0-based, so a call of macro 5 sends 4.
      add({code, QString::number(*called - 1), kNone});
    }
  }
  // Example: base 100 with one key command writes 100 (mode), 101 (iteration), 103 to 105
  // (command), then "000" at 106.
  add({kNone});
  return records;
}

QString recordText(const MacroRecord &record, int width) {
  // Example: address 103 at width 4 with value "97" gives "010397;".
  return QStringLiteral("%1").arg(record.address, width, 10, QLatin1Char('0')) + record.value + u';';
}

QCoro::Task<bool> writeMacroRecords(QString port, QStringList records) {
  constexpr int kConfirmed = 2;
  // Only mode and iteration are written with a check. The loop also stops early when there are
  // fewer than two records.
  for (int i = 0; i < kConfirmed && i < records.size(); ++i)
    if (!co_await SerialWriteCheck(0, port, records.at(i))) co_return false;
  // The device cannot confirm these; a lost one shows only when the macro plays.
  for (qsizetype i = kConfirmed; i < records.size(); ++i) co_await SerialWrite(port, records.at(i));
  co_return true;
}
