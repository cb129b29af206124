// Preset files as text, for all six models.
#include "device/presetFile.h"

#include <QRegularExpression>

#include "common/decimal.h"
#include "common/files.h"
#include "common/folders.h"
#include "common/tables/modelTables.h"

namespace {

// kField separates a name from its value on a file line; kDisplay separates a key table entry from
// the part of it that a save keeps.
const QString kField = QStringLiteral(" :_ ");
const QString kDisplay = QStringLiteral(" : ");

QStringList names(std::initializer_list<const char *> list) {
  QStringList result;
  for (const char *name : list) result.append(QString::fromLatin1(name));
  return result;
}

}  // namespace

PresetFormat presetFormatFor(const QString &model) {
  PresetFormat format;
  // For a name with no key name list, keyLines keeps its default.
  if (const QStringList *keyNames = keyNamesFor(model)) format.keyLines = int(keyNames->size());
  // The short count equals the full one unless a model lowers it, so only qv-fenmor's saves and
  // reads depend on the version.
  format.shortKeyLines = format.keyLines;
  // The mouse speed slider's range, and lumir's LED colour sliders'.
  const PresetRange mouseSpeed{QStringLiteral("mouseVel"), 0, 100};
  if (model == QLatin1String("qv-orlen")) {
    format.params = names(
        {"mode", "senseFwd", "senseLeft", "senseBwd", "senseRight", "stickMode", "wheelVel", "rotation", "mouseVel"});
    // The write order differs from the file order: "mode" is written last, after the sensitivities
    // and speeds.
    format.settingWrites = names(
        {"senseFwd", "senseLeft", "senseBwd", "senseRight", "mouseVel", "stickMode", "rotation", "wheelVel", "mode"});
    format.ranges = {mouseSpeed};
  } else if (model == QLatin1String("qv-kivra")) {
    // The scroll speed is only kept in the parameter table.
    format.params = names({"wheelVel"});
  } else if (model == QLatin1String("qv-fenmor")) {
    // Before version 38 the device had no "Up2", "Down2" and "Fwd2": the keys up to "Right".
    format.shortKeyLines = 41;
    // With "version" below 38, presetKeyLines writes only the first 41 keys.
    format.shortBelowVersion = 38;
    format.params = names({"mode", "senseFwd", "senseLeft", "senseBwd", "senseRight", "stickMode", "wheelVel",
                           "rotation", "mouseVel", "senseFwd2"});
    format.settingWrites = names({"senseFwd", "senseLeft", "senseBwd", "senseRight", "senseFwd2", "mouseVel",
                                  "stickMode", "rotation", "wheelVel", "mode"});
    format.ranges = {mouseSpeed};
  } else if (model == QLatin1String("qv-pardel") || model == QLatin1String("qv-wexan")) {
    format.params = names({"mode", "wheelVel", "mouseVel"});
    format.settingWrites = names({"mouseVel", "wheelVel"});
    format.ranges = {mouseSpeed};
  } else if (model == QLatin1String("qv-lumir")) {
    format.params = names({"mode", "led", "ledR", "ledG", "ledB", "senseFwd", "senseBwd", "senseLeft", "senseRight",
                           "stickMode", "rotation", "mouseVel", "wheelVel", "senseFwd2"});
    format.settingWrites = names({"senseFwd", "senseLeft", "senseBwd", "senseRight", "senseFwd2", "mouseVel",
                                  "stickMode", "rotation", "wheelVel", "mode", "ledR", "ledG", "ledB"});
    format.ranges = {mouseSpeed,
                     {QStringLiteral("ledR"), 0, 127},
                     {QStringLiteral("ledG"), 0, 127},
                     {QStringLiteral("ledB"), 0, 127}};
    // The same in both languages.
    format.mismatchText = QStringLiteral("Error:\nThe preset file is not for this device.");
  }
  return format;
}

bool presetValueInRange(const PresetFormat &format, const QString &param, int value) {
  for (const PresetRange &range : format.ranges)
    if (range.param == param) return value >= range.lowest && value <= range.highest;
  return true;
}

int presetKeyLines(const PresetFormat &format, const ParamTable &params) {
  return params.value(QStringLiteral("version")) < format.shortBelowVersion ? format.shortKeyLines : format.keyLines;
}

QString presetText(const QString &model, const PresetFormat &format, const QStringList &keyNames, const KeyTable &keys,
                   const ParamTable &params) {
  QStringList lines{model};
  const int keyLines = presetKeyLines(format, params);
  // The count is also capped by the key name list, so a short list never indexes past its end.
  for (int i = 0; i < keyLines && i < keyNames.size(); ++i) {
    const QString &name = keyNames.at(i);
    const QString entry = keys.value(name);
    // A key the device has not reported yet has an empty entry: saved as no key.
    const qsizetype at = entry.indexOf(kDisplay);
    // Example: entry "A : Ctrl+C" has " : " at 1, so mid(4) gives "Ctrl+C" and the line becomes "A
    // :_ Ctrl+C". Only the first " : " splits.
    lines.append(name + kField + (at < 0 ? QString() : entry.mid(at + kDisplay.size())));
  }
  for (const QString &param : format.params) lines.append(param + kField + QString::number(params.value(param)));
  return lines.join(u'\n');
}

PresetRead readPresetText(const QString &text, const QString &model, const PresetFormat &format) {
  PresetRead read;
  const QStringList lines = textLines(text);
  // Only the file's line is lowered, so a match needs the model name passed in lower case.
  if (lines.isEmpty() || lines.first().toLower() != model) {
    read.error = PresetError::OtherModel;
    return read;
  }
  // A file as short as a save without the newer keys is loaded without them.
  const qsizetype shortFile = 1 + format.shortKeyLines + format.params.size();
  const int keyLines = lines.size() > shortFile ? format.keyLines : format.shortKeyLines;
  // Only the model line and the key lines must be there; missing parameter lines are allowed
  // below.
  if (lines.size() < 1 + keyLines) {
    read.error = PresetError::Malformed;
    return read;
  }
  for (int i = 1; i <= keyLines; ++i) {
    const qsizetype at = lines.at(i).indexOf(kField);
    if (at < 0) {
      read.error = PresetError::Malformed;
      return read;
    }
    // Everything after the first " :_ " is kept as the assignment, even when it is empty.
    read.assignments.append(lines.at(i).mid(at + kField.size()));
  }
  for (qsizetype j = 0; j < format.params.size(); ++j) {
    const qsizetype index = 1 + keyLines + j;
    // A parameter line missing at the end gives 0; the file stays valid.
    if (index >= lines.size()) {
      read.values.append(0);
      continue;
    }
    const QString &line = lines.at(index);
    const qsizetype at = line.indexOf(kField);
    // A parameter line without " :_ " is parsed whole as the number.
    const std::optional<int> value = decimalNumber(at < 0 ? line : line.mid(at + kField.size()));
    if (!value) {
      read.error = PresetError::Malformed;
      return read;
    }
    read.values.append(*value);
  }
  return read;
}

QString presetFolderFor(const QString &model) {
  // Joined with forward slashes whatever the state's path separator is.
  return getCurrentFolder() + QStringLiteral("/preset/") + model;
}
