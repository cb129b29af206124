// Rules several device models share: the three-digit models' description and key records, the walk
// over a reply's records, the device-wide LED records, and the builders of the setting writes,
// parameterised by where a model keeps a channel's settings and by the lists its controls offer.
#pragma once

#include <functional>

#include "device/deviceModel.h"

namespace rules {

// Channels "A" (0) and "B" (1), read with "read100;" and "read200;"; any other value reads as A.
int twoChannelIndex(const QString &value);
QString twoChannelValue(int channel);
QString twoChannelReadCommand(int channel);

// The description of a three-digit model on channels A and B: its version and keyboard layout
// asked first, the plain key codes, the qwerty-jis labels to start with and the layout's labels after
// a read, the three-digit key addresses, and the key write and preset rules of its name. The rest of
// a model's rules are set on the result.
DeviceModel threeDigitModel(const QString &name, const QStringList &(*keyNames)(), KeyTable &(*keys)(),
                            ParamTable &(*params)(), ReplyParser parser,
                            std::optional<SettingWrite> (*presetSettingWrite)(const ParamTable &, const QString &,
                                                                              int));

// Hands every record of the reply lines to take, in order; a line that is no record (too short, or
// letters where digits belong) is passed over.
void forEachRecord(const QString &text, int width, const std::function<void(int address, int value)> &take);

// Which key and layer a key record sets; position -1 for none.
struct KeyPlace {
  int position = -1;
  int layer = 0;
};

// A three-digit key record of the first keyCount keys: B+p is layer 0 and B+50+p layer 1 (below
// 300), any address from 301 to 599 ending in p layer 2. The channel digit is not looked at.
KeyPlace threeDigitKeyPlace(int address, int keyCount);

// The label of a three-digit key record: the empty one for 255 (a key never set), otherwise the
// label of the key code; none for a value that is no key code.
std::optional<QString> threeDigitKeyLabel(const ReplyContext &context, int value);

// Merges a key record into the key table. A place outside the key list, or no label (a value that
// is no key code), leaves every key as it was.
void takeKeyRecord(ReplyContext &context, KeyPlace place, const std::optional<QString> &label);

// The device-wide LED records: the condition at 901 (255 reads as 1), and each channel's colour at
// 905 and 906, which hold 255 for the channel's own colour (A blue 0, B green 1). No value for
// another address.
std::optional<std::pair<QString, int>> ledRecord(int address, int value);

// Where a model keeps the settings of the channel in params, and how many digits its addresses take.
struct SettingPlaces {
  // The address of a setting of the channel; -1 for a setting the model does not have.
  int (*address)(const ParamTable &params, const QString &param);
  int width = 3;
};

// The offsets (B+offset) of the settings of a three-digit channel with modes: scroll speed 42, the
// four sensitivities 43 to 46, stick emulation 47, rotation 96, mouse speed 97 and mode 98; -1 for
// another name.
int modeChannelOffset(const QString &param);

// A write of the value to the address, stored under param once the device took it.
SettingWrite settingWrite(int address, int value, const QString &param, int width = 3);
// A write of a channel setting, stored under storedAs (the setting's own name when empty).
SettingWrite channelWrite(const SettingPlaces &places, const ParamTable &params, const QString &param, int value,
                          const QString &storedAs = QString());
// A drop-down's channel setting: the chosen entry's position in items; no value for a label that is
// not in the list, or a setting the model does not have.
std::optional<SettingWrite> entryWrite(const SettingPlaces &places, const ParamTable &params, const QString &param,
                                       const QStringList &items, const QString &label,
                                       const QString &storedAs = QString());
// The scroll speed: the value sent is one lower than the entry shown.
std::optional<SettingWrite> wheelVelocityWrite(const SettingPlaces &places, const ParamTable &params,
                                               const QString &label);
// The mouse speed, rounded half away from zero.
SettingWrite mouseVelocityWrite(const SettingPlaces &places, const ParamTable &params, double value);

// The device-wide LED condition at 901, stored under name.
std::optional<SettingWrite> ledWrite(const QStringList &items, const QString &name, const QString &label);
// A channel's LED colour: stored as the entry's position, sent to 905 (A) or 906 (B) as 255 for the
// channel's own colour (A blue 0, B green 1) and as 0 for the other.
std::optional<SettingWrite> ledColorWrite(const QStringList &items, bool channelB, const QString &label);

// The keyboard layout at the address. It picks the labels of the next read, so it counts even when
// the device misses it: stored first, and the current channel read again. completes: "complete;"
// follows it.
std::optional<SettingWrite> keyboardWrite(int address, int width, bool completes, const QString &label);

// Where the "main2.macPadMode" message of a change to Pad shows.
enum class PadMessage { AfterStore, AfterFollowUp };

// The channel controls of a model with modes (orlen, fenmor, lumir), and how the models differ in them.
struct ModeControls {
  SettingPlaces places;
  const QStringList &(*modes)();
  const QStringList &(*sticks)();
  // Sent for the rotation switched off (on is 1).
  int rotationOff = 255;
  PadMessage padMessage = PadMessage::AfterFollowUp;
  // A sensitivity name that is none of the four goes to the forward one's address; otherwise it
  // makes no write.
  bool otherSenseForward = false;
  bool mouseAwaitsFollowUp = true;
};

std::optional<SettingWrite> modeWrite(const ModeControls &controls, const ParamTable &params, const QString &label);
std::optional<SettingWrite> senseWrite(const ModeControls &controls, const ParamTable &params, const QString &name,
                                       const QString &label);
// The Game mode's Fwd2 sensitivity, stored under name (none where the model has no such setting).
std::optional<SettingWrite> fwd2SenseWrite(const ModeControls &controls, const ParamTable &params, const QString &name,
                                           const QString &label);
std::optional<SettingWrite> stickWrite(const ModeControls &controls, const ParamTable &params, const QString &label);
std::optional<SettingWrite> wheelVelocityWrite(const ModeControls &controls, const ParamTable &params,
                                               const QString &label);
SettingWrite rotationWrite(const ModeControls &controls, const ParamTable &params, bool on);
SettingWrite mouseVelocityWrite(const ModeControls &controls, const ParamTable &params, double value);

// The write preset loading makes for a saved channel setting: the control's entry at the value (the
// rotation on for 1, the scroll speed shown one higher); no value for a value outside the list or a
// setting that is none of the model's controls.
std::optional<SettingWrite> presetSettingWrite(const ModeControls &controls, const ParamTable &params,
                                               const QString &param, int value);

}  // namespace rules
