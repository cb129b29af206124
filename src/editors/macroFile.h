// Macro files: the folder per model, the text of a file, reading one back and the names a file may take.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// One macro as a file holds it; the release wait and the slot are not part of it.
struct MacroContent {
  int iteration = 1;
  // The second line as written, which the iteration field shows after a load.
  QString iterationText = QStringLiteral("1");
  int mode = 1;
  QStringList commands;
};

// The data folder's "macro" folder for the model, named as the device reports it.
QString macroFolder(const QString &model);

// The model name, the iteration, the mode, the reserved "0", then one command per line, separated by
// line feeds, none after the last line.
QString macroFileText(const QString &model, const MacroContent &macro);


enum class MacroFileError {
  // The first line, in lower case, names another model.
  OtherModel,
  // Fewer than three lines, an iteration or mode that is no number, a mode the editor does not offer,
  // or a command line that is not a command the editor makes.
  Malformed,
};

struct MacroFileRead {
  std::optional<MacroFileError> error;
  MacroContent content;
};

// Reads a file for the model's editor. modeCount is the number of repeat modes offered; a command line
// must be one of commandNames, " => " and a value. Empty command lines (a line end after the last
// command) are skipped; every other line from the fifth on is a command.
MacroFileRead readMacroText(const QString &text, const QString &model, int modeCount, const QStringList &commandNames);

// The name the macro written to a slot is saved under: the slot number with two digits ("03", "12").
QString slotFileName(const QString &macroNumber);


// Writes the whole file into the folder, creating the folder when it went missing; false on failure.
// An existing file of that name is replaced only once the new content is complete.
bool writeMacroFile(const QString &folder, const QString &name, const QString &text);
