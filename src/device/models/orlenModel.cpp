// The orlen device: channels A and B of 22 keys, mode, sensitivities, stick emulation, scroll and
// mouse speed.
#include "device/models/orlenModel.h"

#include "common/tables/modelTables.h"
#include "device/models/modelRules.h"

namespace {

constexpr int kKeyCount = 22;
constexpr int kNotSet = 255;

// The parameter a record's last two digits name; the empty text for none.
QString parameterAt(int lastDigits) {
  switch (lastDigits) {
    case 97:
      return QStringLiteral("mouseVel");
    case 98:
      return QStringLiteral("mode");
    case 42:
      return QStringLiteral("wheelVel");
    case 43:
      return QStringLiteral("senseFwd");
    case 44:
      return QStringLiteral("senseLeft");
    case 45:
      return QStringLiteral("senseBwd");
    case 46:
      return QStringLiteral("senseRight");
    case 47:
      return QStringLiteral("stickMode");
    default:
      return QString();
  }
}

// A device that never had the setting written reports 255; these two read as their defaults.
int storedValue(const QString &param, int value) {
  if (value != kNotSet) return value;
  if (param == QLatin1String("mouseVel")) return 50;
  if (param == QLatin1String("wheelVel")) return 0;
  return value;
}

int settingAddress(const ParamTable &params, const QString &param) {
  const int offset = rules::modeChannelOffset(param);
  return offset < 0 ? -1 : channelBase(params) + offset;
}

}  // namespace

const DeviceModel &orlenModel() {
  static const DeviceModel model =
      rules::threeDigitModel(QStringLiteral("qv-orlen"), &arrayOrlenFunction, &orlenKeys, &orlenParams,
                             &orlen::keyDisplayUpdate, &orlen::presetSettingWrite);
  return model;
}

namespace orlen {

void keyDisplayUpdate(const QString &text, ReplyContext &context) {
  rules::forEachRecord(text, 3, [&context](int a, int v) {
    if (a != 900) {
      const QString param = parameterAt(a % 100);
      if (!param.isEmpty()) context.params[param] = storedValue(param, v);
    }
    rules::takeKeyRecord(context, rules::threeDigitKeyPlace(a, kKeyCount), rules::threeDigitKeyLabel(context, v));
  });
}

const rules::ModeControls &controls() {
  static const rules::ModeControls c{{&settingAddress, 3},          &orlenMode, &orlenStickEmulate, kNotSet,
                                     rules::PadMessage::AfterStore,
                                     /*otherSenseForward=*/true,
                                     /*mouseAwaitsFollowUp=*/true};
  return c;
}

std::optional<SettingWrite> keyboardWrite(const QString &label) {
  return rules::keyboardWrite(907, 3, /*completes=*/false, label);
}

std::optional<SettingWrite> presetSettingWrite(const ParamTable &params, const QString &param, int value) {
  return rules::presetSettingWrite(controls(), params, param, value);
}

}  // namespace orlen
