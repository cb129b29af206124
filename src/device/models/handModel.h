// What the pardel and wexan devices have in common: their reply records, their setting commands and
// the drop-down lists each of them names them by.
#pragma once

#include "device/deviceModel.h"

// One device of the family: its description for the settings screen frame and the entry lists its
// drop-downs offer (a chosen entry's position is the value written).
struct HandModel {
  const DeviceModel &(*device)();
  const QStringList &(*ledStatus)();
  const QStringList &(*ledColors)();
  const QStringList &(*channels)();
  const QStringList &(*jiggler)();
};

namespace hand {

// keyDisplayUpdate: LED records at 901, 905 and 906, the scroll speed, jiggler and mouse speed by the
// address's last two digits, and key records of layers 0 to 2 for every key of the key name list.
void keyDisplayUpdate(const QString &text, ReplyContext &context);

// The writes of the screen's drop-downs, on the channel in params. Each stores under the name it is
// given where the drop-down's name is the parameter. No value for an entry that is not in the list.
std::optional<SettingWrite> ledWrite(const HandModel &model, const QString &name, const QString &label);
std::optional<SettingWrite> ledColorWrite(const HandModel &model, const ParamTable &params, const QString &label);
std::optional<SettingWrite> wheelVelocityWrite(const ParamTable &params, const QString &label);
std::optional<SettingWrite> jigglerWrite(const HandModel &model, const ParamTable &params, const QString &name,
                                         const QString &label);
// No value for a speed outside 0 to 100 (only a preset file can hold one).
std::optional<SettingWrite> mouseVelocityWrite(const ParamTable &params, double value);
std::optional<SettingWrite> keyboardWrite(const QString &label);

// The write preset loading makes for a saved parameter: the mouse speed, and the scroll speed shown
// one higher; no value for a value outside its range or for any other parameter.
std::optional<SettingWrite> presetSettingWrite(const ParamTable &params, const QString &param, int value);

// The frame's description of a family member; every rule but the tables is the family's.
DeviceModel describe(const QString &name, const QStringList &(*keyNames)(), KeyTable &(*keys)(),
                     ParamTable &(*params)());

}  // namespace hand
