// The orlen device: its description for the settings screen frame, its reply parser and the
// commands of its settings.
#pragma once

#include "device/deviceModel.h"
#include "device/models/modelRules.h"

const DeviceModel &orlenModel();

namespace orlen {

// keyDisplayUpdate: parameter records by the address's last two digits (900 excepted), key records
// of layers 0 to 2 for the 22 keys.
void keyDisplayUpdate(const QString &text, ReplyContext &context);

// The channel controls the screen writes through the shared builders (modelRules.h): the Pad
// message after the store, a sensitivity of another name to the forward one's address, the rotation
// off as 255.
const rules::ModeControls &controls();
// The keyboard layout's write; no value for a label that is not one of its entries.
std::optional<SettingWrite> keyboardWrite(const QString &label);

// The write preset loading makes for a saved parameter: the control's entry at the value (the
// rotation on for 1, the scroll speed shown one higher); no value for a value outside the list.
std::optional<SettingWrite> presetSettingWrite(const ParamTable &params, const QString &param, int value);

}  // namespace orlen
