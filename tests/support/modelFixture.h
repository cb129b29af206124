// What the device description suites share: key and parameter tables a reply parser fills from a
// channel read's chunks, and the writes of the controls of a model with modes by the names the
// suites' tables give them.
#pragma once

#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "device/deviceModel.h"
#include "device/models/modelRules.h"

namespace modeltest {

// The description of one of the six models by the name it reports ("qv-orlen").
const DeviceModel &modelNamed(const QString &name);

// A value no row of the suites' tables produces, so any parameter a reply touches shows.
inline constexpr int kUntouched = 11;

// The model's keys, all empty, and its parameters, all kUntouched, with the labels of a layout.
struct ReplyTables {
  const DeviceModel &model;
  KeyTable keys;
  ParamTable params;
  QStringList labels;

  ReplyTables(const DeviceModel &model, const QStringList &labels);

  // The chunks of a channel read's reply. One chunk goes to the model's reply parser as it is; a
  // reply cut into several goes through a settings screen's real channel read, from a simulated
  // device that sends it in those pieces (the tables then hold what that read stored, the
  // parameters its queries asked left out).
  void read(const QStringList &chunks);
  // Compares the tables with the values expected; a parameter or key not named must be untouched.
  void expectOnly(const QVariantMap &expectedParams, const QVariantMap &expectedKeys) const;
};

// The write of the control ("mode", "sense", "fwd2", "stick", "wheel", "mouse" with the speed as
// chosen, "rotation" with chosen "on" or not) for the label chosen; no value for another control.
std::optional<SettingWrite> modeControlWrite(const rules::ModeControls &controls, const QString &control,
                                             const ParamTable &params, const QString &name, const QString &chosen);

// Compares a control's write with a table row: no write where the row's command is empty, otherwise
// that command, the parameter stored and its value. False when the case has nothing more to check
// (no write was due, or the write differs); a difference is the test's failure.
bool writeAsRow(const std::optional<SettingWrite> &w, const QString &command, const QString &param, int value);

}  // namespace modeltest
