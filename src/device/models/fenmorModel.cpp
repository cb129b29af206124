// The fenmor device: channels A and B of 44 keys, mode, five sensitivities, stick emulation, scroll
// and mouse speed, rotation, and the device-wide LED condition, LED colours and keyboard layout.
#include "device/models/fenmorModel.h"

#include "common/tables/modelTables.h"
#include "device/models/modelRules.h"

namespace {

constexpr int kNotSet = 255;
// Key positions 0..41 have their layers at B+p and B+p+50; "Up2" (41) and the two after it also
// have a block of three records each from B+341 on.
constexpr int kLastRangeKey = 41;
constexpr int kBlockKey = 41;
constexpr int kBlockKeys = 3;

// Older firmware has no "hole" to ask about.
bool asks(const QString &word, const ParamTable &params) {
  return word != QLatin1String("hole") || params.value(QStringLiteral("version")) > 40;
}

// The stored value of a parameter record of the given offset in a channel (B+offset); no value for
// an offset that is no parameter.
std::optional<std::pair<QString, int>> channelParameter(int offset, int v) {
  switch (offset) {
    case 96:
      // The switch is off only while unset; any value the device keeps means on.
      return std::pair{QStringLiteral("rotation"), v == kNotSet ? kNotSet : 1};
    case 97:
      return std::pair{QStringLiteral("mouseVel"), v == kNotSet ? 50 : v};
    case 98:
      return std::pair{QStringLiteral("mode"), v};
    case 42:
      return std::pair{QStringLiteral("wheelVel"), v == kNotSet ? 0 : v};
    case 43:
      return std::pair{QStringLiteral("senseFwd"), v};
    case 44:
      return std::pair{QStringLiteral("senseLeft"), v};
    case 45:
      return std::pair{QStringLiteral("senseBwd"), v};
    case 46:
      return std::pair{QStringLiteral("senseRight"), v};
    case 47:
      return std::pair{QStringLiteral("stickMode"), v};
    case 48:
      return std::pair{QStringLiteral("senseFwd2"), v == kNotSet ? 0 : v};
    default:
      return std::nullopt;
  }
}

// The parameter a record of the full address sets, with the value stored; no value for others.
std::optional<std::pair<QString, int>> parameterRecord(int a, int v) {
  if (const auto led = rules::ledRecord(a, v)) return led;
  if ((a >= 142 && a <= 148) || (a >= 196 && a <= 198)) return channelParameter(a - 100, v);
  if ((a >= 242 && a <= 248) || (a >= 296 && a <= 298)) return channelParameter(a - 200, v);
  return std::nullopt;
}

// Which key and layer a record of the address sets; position -1 for none.
rules::KeyPlace keyPlace(int a) {
  const int c = a % 100;
  // "Up2", "Down2" and "Fwd2": three consecutive records each, in layer order.
  for (int base : {441, 541}) {
    if (a >= base && a < base + 3 * kBlockKeys) return {kBlockKey + (a - base) / 3, (a - base) % 3};
  }
  if (a < 300 && c <= kLastRangeKey) return {c, 0};
  if (a < 300 && c >= 50 && c <= 50 + kLastRangeKey) return {c - 50, 1};
  if (c <= kLastRangeKey && ((a >= 301 && a <= 440) || (a >= 500 && a <= 540))) return {c, 2};
  return {};
}

int settingAddress(const ParamTable &params, const QString &param) {
  const int offset = param == QLatin1String("senseFwd2") ? 48 : rules::modeChannelOffset(param);
  return offset < 0 ? -1 : channelBase(params) + offset;
}

}  // namespace

const DeviceModel &fenmorModel() {
  static const DeviceModel model = [] {
    DeviceModel m = rules::threeDigitModel(QStringLiteral("qv-fenmor"), &arrayFenmorFunction, &fenmorKeys,
                                           &fenmorParams, &fenmor::keyDisplayUpdate, &fenmor::presetSettingWrite);
    m.queryWords.append(QStringLiteral("hole"));
    m.asks = &asks;
    m.keyAddresses = &fenmorKeyAddresses;
    return m;
  }();
  return model;
}

namespace fenmor {

void keyDisplayUpdate(const QString &text, ReplyContext &context) {
  rules::forEachRecord(text, 3, [&context](int a, int v) {
    if (const auto parameter = parameterRecord(a, v)) {
      context.params[parameter->first] = parameter->second;
      return;
    }
    rules::takeKeyRecord(context, keyPlace(a), rules::threeDigitKeyLabel(context, v));
  });
}

const rules::ModeControls &controls() {
  static const rules::ModeControls c{
      {&settingAddress, 3},        &fenmorMode, &fenmorStickEmulate, kNotSet, rules::PadMessage::AfterFollowUp,
      /*otherSenseForward=*/true,
      /*mouseAwaitsFollowUp=*/true};
  return c;
}

std::optional<SettingWrite> ledWrite(const QString &name, const QString &label) {
  return rules::ledWrite(fenmorLedStatus(), name, label);
}

std::optional<SettingWrite> ledColorWrite(const ParamTable &params, const QString &label) {
  return rules::ledColorWrite(fenmorLed(), params.value(QStringLiteral("channel")) == 1, label);
}

std::optional<SettingWrite> keyboardWrite(const QString &label) {
  return rules::keyboardWrite(907, 3, /*completes=*/false, label);
}

std::optional<SettingWrite> presetSettingWrite(const ParamTable &params, const QString &param, int value) {
  return rules::presetSettingWrite(controls(), params, param, value);
}

}  // namespace fenmor
