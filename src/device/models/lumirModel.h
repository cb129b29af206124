// The lumir device: its description for the settings screen frame, its reply parser and the
// commands of its settings, on ten channels with four-digit addresses.
#pragma once

#include <QByteArray>

#include "device/deviceModel.h"

const DeviceModel &lumirModel();

namespace lumir {

// Where parameter k (0 to 13) of channel ch (0 to 9) lives: 100 + 50 ch + k.
int parameterAddress(int channel, int offset);

// keyDisplayUpdate: the parameter block and the key records of layers 0 to 2 of the channel in
// params; the extension flags, other channels and device-wide records are passed over.
void keyDisplayUpdate(const QString &text, ReplyContext &context);

// The writes of the screen's controls, on the channel in params. No value for a label that is not
// one of the control's entries (or a sensitivity name that is none of the four).
std::optional<SettingWrite> modeWrite(const ParamTable &params, const QString &label);
std::optional<SettingWrite> senseWrite(const ParamTable &params, const QString &name, const QString &label);
std::optional<SettingWrite> fwd2SenseWrite(const ParamTable &params, const QString &name, const QString &label);
std::optional<SettingWrite> stickWrite(const ParamTable &params, const QString &label);
std::optional<SettingWrite> wheelVelocityWrite(const ParamTable &params, const QString &label);
SettingWrite mouseVelocityWrite(const ParamTable &params, double value);
SettingWrite rotationWrite(const ParamTable &params, bool on);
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
