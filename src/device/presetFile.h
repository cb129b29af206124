// Preset files as text: each model's format, the writer, the reader with its checks, the preset
// folder and the names a preset may be saved under.
#pragma once

#include "device/deviceModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The preset format of a model by the name the device reports; no key lines for an unknown name.
PresetFormat presetFormatFor(const QString &model);

// Whether a load may store and write the saved value: inside the parameter's range, if it has one.
bool presetValueInRange(const PresetFormat &format, const QString &param, int value);

// The key lines a save writes: the short count while the firmware "version" is below the format's.
int presetKeyLines(const PresetFormat &format, const ParamTable &params);

// The whole file: the model name, "name :_ content" per key, "name :_ value" per saved parameter,
// separated by line feeds, none after the last line.
QString presetText(const QString &model, const PresetFormat &format, const QStringList &keyNames, const KeyTable &keys,
                   const ParamTable &params);

enum class PresetError {
  // The first line, in lower case, names another model.
  OtherModel,
  // Fewer key lines than the model needs, a key line without " :_ ", a parameter that is no number.
  Malformed,
};

struct PresetRead {
  std::optional<PresetError> error;
  // The assignment texts of the first keys of the model's key name list, one per key line.
  QStringList assignments;
  // The saved parameters in the format's order; 0 for a line the file lacks at its end.
  QList<int> values;
};
PresetRead readPresetText(const QString &text, const QString &model, const PresetFormat &format);

// The data folder's "preset" folder for the model.
QString presetFolderFor(const QString &model);

