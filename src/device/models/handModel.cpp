// The pardel and wexan devices' reply records and setting commands: two channels of keys with a
// scroll speed, jiggler and mouse speed each; LED condition, LED colours and keyboard layout for the
// whole device.
#include "device/models/handModel.h"

#include <cmath>

#include "common/tables/modelTables.h"
#include "device/models/modelRules.h"

namespace {

constexpr int kNotSet = 255;
constexpr int kKeyboard = 907;

// The scroll speed, jiggler and mouse speed of a channel (B+42, B+43, B+97).
int settingAddress(const ParamTable &params, const QString &param) {
  int offset = -1;
  if (param == QLatin1String("wheelVel")) offset = 42;
  if (param == QLatin1String("jiggler")) offset = 43;
  if (param == QLatin1String("mouseVel")) offset = 97;
  return offset < 0 ? -1 : channelBase(params) + offset;
}

const rules::SettingPlaces kPlaces{&settingAddress, 3};

// The parameter record of a line, if it is one. The LED colour records hold one of their two colours
// as 255 (channel A's blue, channel B's green); elsewhere 255 is a setting never written.
void storeParameter(ParamTable &params, int address, int value) {
  if (const auto led = rules::ledRecord(address, value)) {
    params[led->first] = led->second;
    return;
  }
  const bool notSet = value == kNotSet;
  switch (address % 100) {
    case 97:
      params[QStringLiteral("mouseVel")] = notSet ? 50 : value;
      return;
    case 42:
      params[QStringLiteral("wheelVel")] = notSet ? 0 : value;
      return;
    case 43:
      params[QStringLiteral("jiggler")] = notSet ? 0 : value;
      return;
    default:
      return;
  }
}

}  // namespace

namespace hand {

void keyDisplayUpdate(const QString &text, ReplyContext &context) {
  const int keyCount = int(context.keyNames.size());
  rules::forEachRecord(text, 3, [&context, keyCount](int a, int v) {
    storeParameter(context.params, a, v);
    rules::takeKeyRecord(context, rules::threeDigitKeyPlace(a, keyCount), rules::threeDigitKeyLabel(context, v));
  });
}

std::optional<SettingWrite> ledWrite(const HandModel &model, const QString &name, const QString &label) {
  return rules::ledWrite(model.ledStatus(), name, label);
}

std::optional<SettingWrite> ledColorWrite(const HandModel &model, const ParamTable &params, const QString &label) {
  return rules::ledColorWrite(model.ledColors(), params.value(QStringLiteral("channel")) != 0, label);
}

std::optional<SettingWrite> wheelVelocityWrite(const ParamTable &params, const QString &label) {
  return rules::wheelVelocityWrite(kPlaces, params, label);
}

std::optional<SettingWrite> jigglerWrite(const HandModel &model, const ParamTable &params, const QString &name,
                                         const QString &label) {
  return rules::entryWrite(kPlaces, params, QStringLiteral("jiggler"), model.jiggler(), label, name);
}

std::optional<SettingWrite> mouseVelocityWrite(const ParamTable &params, double value) {
  // Halves away from zero.
  const long rounded = std::lround(value);
  if (rounded < 0 || rounded > 100) return std::nullopt;
  return rules::mouseVelocityWrite(kPlaces, params, value);
}

std::optional<SettingWrite> keyboardWrite(const QString &label) {
  // Unlike the other models' layout writes, this one is followed by "complete;".
  return rules::keyboardWrite(kKeyboard, 3, /*completes=*/true, label);
}

std::optional<SettingWrite> presetSettingWrite(const ParamTable &params, const QString &param, int value) {
  if (param == QLatin1String("mouseVel")) return mouseVelocityWrite(params, value);
  // The entry at the value (its number plus 1); none outside the list, whatever the file holds.
  if (param == QLatin1String("wheelVel")) return wheelVelocityWrite(params, arrayWheelSpeed().value(value));
  return std::nullopt;
}

DeviceModel describe(const QString &name, const QStringList &(*keyNames)(), KeyTable &(*keys)(),
                     ParamTable &(*params)()) {
  return rules::threeDigitModel(name, keyNames, keys, params, &keyDisplayUpdate, &presetSettingWrite);
}

}  // namespace hand
