// The orlen device: its description for the settings screen frame, its reply parser and the
// commands of its settings.
#pragma once

#include "device/deviceModel.h"

const DeviceModel &orlenModel();

namespace orlen {

// keyDisplayUpdate: parameter records by the address's last two digits (900 excepted), key records
// of layers 0 to 2 for the 22 keys.
void keyDisplayUpdate(const QString &text, ReplyContext &context);

// The writes of the screen's controls, on the channel in params. No value for a label that is not
// one of the control's entries.
std::optional<SettingWrite> senseWrite(const ParamTable &params, const QString &name, const QString &label);
std::optional<SettingWrite> stickWrite(const ParamTable &params, const QString &label);
SettingWrite mouseVelocityWrite(const ParamTable &params, double value);
std::optional<SettingWrite> wheelVelocityWrite(const ParamTable &params, const QString &label);
std::optional<SettingWrite> modeWrite(const ParamTable &params, const QString &label);
SettingWrite rotationWrite(const ParamTable &params, bool on);
std::optional<SettingWrite> keyboardWrite(const QString &label);

// The write preset loading makes for a saved parameter: the control's entry at the value (the
// rotation on for 1, the scroll speed shown one higher); no value for a value outside the list.
std::optional<SettingWrite> presetSettingWrite(const ParamTable &params, const QString &param, int value);

}  // namespace orlen
