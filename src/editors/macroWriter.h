// Writing a macro into a device slot: the model's macro tables, the checks, the records and the exchange.
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the editor offers and writes for one model, picked by the model name in lower case. A name
// that is no macro model gets empty tables (no slots, no commands).
struct MacroTables {
  QList<int> slotAddresses;
  // The command names of the repeat modes 0 and 1; DualTrigger has dualTriggerItem.
  QStringList commandNames;
  QStringList modeNames;
  // Parallel to the label list the settings screen hands over.
  QList<int> keyCodes;
  // Digits of a device address.
  int addressWidth = 3;
  // Write Key carries the release wait (all but lumir, which sends an extension flag there).
  bool hasReleaseWait = true;
};
MacroTables macroTablesFor(const QString &model);

// The command names of a repeat mode (2 is DualTrigger).
QStringList catalogueFor(const MacroTables &tables, int mode);
// Every command name the editor can make for the model, in any mode.
QStringList knownCommandNames(const MacroTables &tables);

// The macro as the editor holds it when a write starts.
struct MacroDraft {
  QStringList commands;
  int iteration = 1;
  int mode = 1;
  int releaseWait = 10;
};

// A refusal: the text's translation key and how long the status line shows it.
struct MacroRefusal {
  QByteArray textId;
  int seconds = 5;
};

// The checks before a write, in their order; the first that fails refuses the write.
std::optional<MacroRefusal> checkMacro(const MacroDraft &macro, const MacroTables &tables);

// One device record: address and value, the value as sent ("97", or the fixed "000", "001", "255").
struct MacroRecord {
  int address = 0;
  QString value;
  bool operator==(const MacroRecord &other) const { return address == other.address && value == other.value; }
};

// The records for macro number `number` (1 = the first slot): mode and iteration, the command records,
// the end record. No value when the number names no slot or a command cannot be encoded: a name
// outside the mode's commands, a key label not in the label list, a wait that is no number above 0
// or longer than its one-byte record carries (65279), a macro call that names no slot.
std::optional<QList<MacroRecord>> macroRecords(const MacroDraft &macro, const MacroTables &tables,
                                               const QStringList &labels, int number);

// A record as sent: the address with leading zeros to the width, the value, ";".
QString recordText(const MacroRecord &record, int width);

// Sends the records in order: the first two (mode and iteration) as confirmed writes, stopping at the
// first that fails (false), the rest as plain writes whose outcome is not known.
QCoro::Task<bool> writeMacroRecords(QString port, QStringList records);
