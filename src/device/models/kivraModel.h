// The kivra device: its description for the settings screen frame, its reply parser and the
// commands of its two settings.
#pragma once

#include "device/deviceModel.h"

const DeviceModel &kivraModel();

namespace kivra {

// keyDisplayUpdate: the scroll speed by the address's last two digits, key records of layers 0 to 2
// for the five keys.
void keyDisplayUpdate(const QString &text, ReplyContext &context);

// The writes of the screen's controls; no value for a label that is not one of the control's entries.
std::optional<SettingWrite> wheelVelocityWrite(const QString &label);
std::optional<SettingWrite> keyboardWrite(const QString &label);

}  // namespace kivra
