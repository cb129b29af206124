// The kivra device: five keys on channel A only, the scroll speed and the keyboard layout.
#include "device/models/kivraModel.h"

#include "common/tables/modelTables.h"
#include "device/models/modelRules.h"

namespace {

constexpr int kKeyCount = 5;
constexpr int kNotSet = 255;

// kivra has channel A alone, whatever the value.
int channelIndex(const QString &) {
  return 0;
}

QString channelValue(int) {
  return QString();
}

QString readCommand(int) {
  return QStringLiteral("read100;");
}

// Channel A's scroll speed is the only setting kivra has.
int settingAddress(const ParamTable &, const QString &param) {
  return param == QLatin1String("wheelVel") ? 142 : -1;
}

const rules::SettingPlaces kPlaces{&settingAddress, 3};

}  // namespace

const DeviceModel &kivraModel() {
  static const DeviceModel model = [] {
    // Loading a preset writes the keys only: the scroll speed is just kept in the table.
    DeviceModel m = rules::threeDigitModel(QStringLiteral("qv-kivra"), &arrayKivraFunction, &kivraKeys, &kivraParams,
                                           &kivra::keyDisplayUpdate, nullptr);
    m.firstChannel = QString();
    m.channelIndex = &channelIndex;
    m.channelValue = &channelValue;
    m.readCommand = &readCommand;
    // Kept, like the device's own "no answer", while a query goes unanswered.
    m.unanswered = 65535;
    return m;
  }();
  return model;
}

namespace kivra {

void keyDisplayUpdate(const QString &text, ReplyContext &context) {
  rules::forEachRecord(text, 3, [&context](int a, int v) {
    if (a % 100 == 42) {
      context.params[QStringLiteral("wheelVel")] = v == kNotSet ? 0 : v;
      return;
    }
    rules::takeKeyRecord(context, rules::threeDigitKeyPlace(a, kKeyCount), rules::threeDigitKeyLabel(context, v));
  });
}

std::optional<SettingWrite> wheelVelocityWrite(const QString &label) {
  return rules::wheelVelocityWrite(kPlaces, ParamTable(), label);
}

std::optional<SettingWrite> keyboardWrite(const QString &label) {
  return rules::keyboardWrite(907, 3, /*completes=*/false, label);
}

}  // namespace kivra
