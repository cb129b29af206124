// The fenmor device: its description for the settings screen frame, its reply parser and the
// commands of its settings.
#pragma once

#include "device/deviceModel.h"
#include "device/models/modelRules.h"

const DeviceModel &fenmorModel();

namespace fenmor {

// keyDisplayUpdate: parameter records by their full address (both channels' ranges and the
// device-wide LED records), the nine records of "Up2", "Down2" and "Fwd2", and key records of
// layers 0 to 2.
void keyDisplayUpdate(const QString &text, ReplyContext &context);

// The channel controls the screen writes through the shared builders (modelRules.h), the Fwd2
// sensitivity among them: the Pad message after the completion, a sensitivity of another name to the
// forward one's address, the rotation off as 255.
const rules::ModeControls &controls();
// The writes of the other controls; no value for a label that is not one of the control's entries.
// The LED condition and the keyboard layout belong to the whole device; the LED colour to the channel.
std::optional<SettingWrite> ledWrite(const QString &name, const QString &label);
std::optional<SettingWrite> ledColorWrite(const ParamTable &params, const QString &label);
std::optional<SettingWrite> keyboardWrite(const QString &label);

// The write preset loading makes for a saved parameter: the control's entry at the value (the
// rotation on for 1, the scroll speed shown one higher); no value for a value outside the list.
std::optional<SettingWrite> presetSettingWrite(const ParamTable &params, const QString &param, int value);

}  // namespace fenmor
