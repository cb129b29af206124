// Macro command texts ("Write Key => a") and the rules by which the editor makes and changes them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

inline const QString kMacroSeparator = QStringLiteral(" => ");

struct MacroCommand {
  QString name;
  QString value;
  // The text held " => " at all; without it the whole text is the name.
  bool separated = false;
};

// Name before the first " => ", value after it.
MacroCommand splitCommand(const QString &text);
QString joinCommand(const QString &name, const QString &value);

// A decimal integer, surrounding blanks allowed; no value for anything else.
std::optional<int> parseInteger(const QString &text);

// The commands that take a key from the key selection page.
bool isKeyCommand(const QString &name);
bool isWaitCommand(const QString &name);
inline const QString kMacroCommandName = QStringLiteral("Macro");
// What a macro key's label and a "Macro" command's value start with ("Macro.3").
inline const QString kMacroLabel = QStringLiteral("Macro.");

// The command a key chosen on the key selection page makes, or no value when the choice is empty.
// Only the key counts, not modifiers before it; a macro label chosen for a press, release or write
// makes a "Macro" command.
std::optional<QString> keyCommand(const QString &name, const QString &selection);
// A wait command from the typed answer: no value unless it is a number above 0.
std::optional<QString> waitCommand(const QString &name, const QString &answer);
// A "Macro" command from the typed macro number: no value unless it is 1 to slotCount.
std::optional<QString> macroCallCommand(const QString &answer, int slotCount);

// Where a new command goes: appended without a selection, else below (addPosition 0) or above it.
int insertionIndex(int selected, int addPosition, int count);
// A command dragged from oldIndex and dropped before the command that was at newIndex.
void moveCommand(QStringList &commands, int oldIndex, int newIndex);
// The selection after the selected entry was removed, leaving count entries.
int selectionAfterRemoval(int selected, int count);
