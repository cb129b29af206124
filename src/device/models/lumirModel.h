// The lumir device: its description for the settings screen frame, its reply parser and the
// commands of its settings, on ten channels with four-digit addresses.
#pragma once

#include <QByteArray>

#include "device/deviceModel.h"
#include "device/models/modelRules.h"

const DeviceModel &lumirModel();

namespace lumir {

// Where parameter k (0 to 13) of channel ch (0 to 9) lives: 100 + 50 ch + k.
int parameterAddress(int channel, int offset);

// keyDisplayUpdate: the parameter block, the key records of layers 0 to 2 and the extension flags of
// the channel in params. A key code of 255 or below whose flag is 1 is that code plus 256 (a function
// key); key code, flag and modifiers may come in any order, in any chunks of the read, and a key shown
// before its flag came is shown again with it. Other channels and device-wide records are passed over.
void keyDisplayUpdate(const QString &text, ReplyContext &context);

// The channel controls the screen writes through the shared builders (modelRules.h), with
// four-digit addresses in the channel's block: the Pad message after the completion, no write for a
// sensitivity name that is none of the four, the rotation off as 0, and a mouse speed that does not
// wait for its completion.
const rules::ModeControls &controls();
// The writes of the other controls, on the channel in params. No value for a label that is not one
// of the control's entries.
// name "ledG" or "ledB" picks that component, any other name the red one.
SettingWrite ledColorWrite(const ParamTable &params, const QString &name, double value);
std::optional<SettingWrite> keyboardWrite(const QString &label);

// The release-wait field's text: the write it makes, or the translation key of why it makes none.
struct ReleaseWaitInput {
  std::optional<SettingWrite> write;
  QByteArray message;
};
ReleaseWaitInput releaseWaitWrite(const QString &text);

// The write preset loading makes for a saved parameter: the control's entry at the value (the
// rotation on for 1, the scroll speed shown one higher); no value for a value outside the list.
std::optional<SettingWrite> presetSettingWrite(const ParamTable &params, const QString &param, int value);

}  // namespace lumir
