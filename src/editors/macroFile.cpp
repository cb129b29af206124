// Macro files as text.
#include "editors/macroFile.h"

#include <QRegularExpression>

#include "common/files.h"
#include "common/folders.h"
#include "editors/macroCommand.h"

namespace {

// Model, iteration and mode; the reserved fourth line may be missing as well as the commands.
constexpr int kHeadLines = 3;
// Index 3 is the reserved "0" and is never read, and commands start at index 4, so a file of three
// or four lines loads with no commands.
constexpr int kFirstCommandLine = 4;

}  // namespace

QString macroFolder(const QString &model) {
  return getCurrentFolder() + QStringLiteral("/macro/") + model;
}

QString macroFileText(const QString &model, const MacroContent &macro) {
  QStringList lines{model, QString::number(macro.iteration), QString::number(macro.mode), QStringLiteral("0")};
  lines << macro.commands;
  return lines.join(u'\n');
}

MacroFileRead readMacroText(const QString &text, const QString &model, int modeCount, const QStringList &commandNames) {
  MacroFileRead read;
  const QStringList lines = textLines(text);
  if (text.isEmpty() || lines.size() < kHeadLines) {
    read.error = MacroFileError::Malformed;
    return read;
  }
  // Compared in lower case, so "QV-Lumir" in the file matches the model "qv-lumir".
  if (lines.at(0).toLower() != model.toLower()) {
    read.error = MacroFileError::OtherModel;
    return read;
  }
  const std::optional<int> iteration = parseInteger(lines.at(1));
  const std::optional<int> mode = parseInteger(lines.at(2));
  // The mode must index the offered modes: with three mode names, 0 to 2 pass and 3 is refused.
  // The iteration is only checked to be a number here, and its range is left to checkMacro.
  if (!iteration || !mode || *mode < 0 || *mode >= modeCount) {
    read.error = MacroFileError::Malformed;
    return read;
  }
  QStringList commands;
  for (qsizetype i = kFirstCommandLine; i < lines.size(); ++i) {
    const QString &line = lines.at(i);
    if (line.isEmpty()) continue;
    const MacroCommand command = splitCommand(line);
    if (!command.separated || !commandNames.contains(command.name)) {
      read.error = MacroFileError::Malformed;
      return read;
    }
    commands << line;
  }
  read.content.iteration = *iteration;
  // Kept as written so the iteration field shows the file's own text, such as "05" rather than
  // "5".
  read.content.iterationText = lines.at(1);
  read.content.mode = *mode;
  read.content.commands = commands;
  return read;
}

QString slotFileName(const QString &macroNumber) {
  // Prefixes "0" and keeps the last two characters: "3" becomes "03" and "12" stays "12".
  return (QStringLiteral("0") + macroNumber).right(2);
}

bool writeMacroFile(const QString &folder, const QString &name, const QString &text) {
  // No write is tried when the folder cannot be made.
  return makeFolder(folder) && writeWholeFile(folder + u'/' + name, text.toUtf8());
}
