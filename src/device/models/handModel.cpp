// The pardel and wexan devices' reply records and setting commands: two channels of keys with a
// scroll speed, jiggler and mouse speed each; LED condition, LED colours and keyboard layout for the
// whole device.
#include "device/models/handModel.h"

#include <cmath>

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/keyAssignment.h"
#include "device/presetFile.h"

using namespace std::chrono_literals;

namespace {

constexpr int kNotSet = 255;
constexpr int kLedCondition = 901;
constexpr int kLedColorA = 905;
constexpr int kLedColorB = 906;
constexpr int kKeyboard = 907;

int channelIndex(const QString &value) {
  return value == QLatin1String("B") ? 1 : 0;
}

QString channelValue(int channel) {
  return channel == 1 ? QStringLiteral("B") : QStringLiteral("A");
}

QString readCommand(int channel) {
  return channel == 1 ? QStringLiteral("read200;") : QStringLiteral("read100;");
}

QList<int> keyCodes() {
  return arrayKeyCode();
}

QStringList startLabels() {
  return arrayKeyQwertyJis();
}

// The parameter record of a line, if it is one. The LED colour records hold one of their two colours
// as 255 (channel A's blue, channel B's green); elsewhere 255 is a setting never written.
void storeParameter(ParamTable &params, int address, int value) {
  const bool notSet = value == kNotSet;
  switch (address) {
    case kLedCondition:
      params[QStringLiteral("led")] = notSet ? 1 : value;
      return;
    case kLedColorA:
      params[QStringLiteral("ledA")] = notSet ? 0 : 1;
      return;
    case kLedColorB:
      params[QStringLiteral("ledB")] = notSet ? 1 : 0;
      return;
    default:
      break;
  }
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

SettingWrite write(int address, int sent, const QString &param, int stored) {
  SettingWrite w;
  w.command = recordCommand(address, sent);
  w.param = param;
  w.value = stored;
  return w;
}

}  // namespace

namespace hand {

void keyDisplayUpdate(const QString &text, ReplyContext &context) {
  const int keyCount = int(context.keyNames.size());
  const QStringList lines = text.split(u'\n');
  for (const QString &line : lines) {
    // A line that is no record (too short, or letters where digits belong) is passed over.
    const std::optional<ReplyRecord> record = readRecord(line, 3);
    if (!record) continue;
    const int a = record->address;
    const int c = a % 100;
    const int v = record->value;
    storeParameter(context.params, a, v);

    // The channel digit is not looked at: a record of either channel is taken.
    int position = -1;
    int layer = 0;
    if (a < 300 && c < keyCount) {
      position = c;
    } else if (a < 300 && c >= 50 && c < 50 + keyCount) {
      position = c - 50;
      layer = 1;
    } else if (a > 300 && a < 600 && c < keyCount) {
      position = c;
      layer = 2;
    }
    if (position < 0) continue;

    const std::optional<QString> label =
        v == kNotSet ? std::optional<QString>(QString()) : labelForCode(context.keyCodes, context.labels, v);
    // A value that is no key code leaves the key as it was.
    if (!label) continue;
    context.keyRecord(context.keyNames.at(position), *label, layer);
  }
}

std::optional<SettingWrite> ledWrite(const HandModel &model, const QString &name, const QString &label) {
  const int value = int(model.ledStatus().indexOf(label));
  if (value < 0) return std::nullopt;
  return write(kLedCondition, value, name, value);
}

std::optional<SettingWrite> ledColorWrite(const HandModel &model, const ParamTable &params, const QString &label) {
  const int position = int(model.ledColors().indexOf(label));
  if (position < 0) return std::nullopt;
  // Each channel's record names one colour by 255: blue (0) on channel A, green (1) on channel B.
  const bool channelA = params.value(QStringLiteral("channel")) == 0;
  const int marked = channelA ? 0 : 1;
  const int sent = position == marked ? kNotSet : 0;
  return write(channelA ? kLedColorA : kLedColorB, sent, channelA ? QStringLiteral("ledA") : QStringLiteral("ledB"),
               position);
}

std::optional<SettingWrite> wheelVelocityWrite(const ParamTable &params, const QString &label) {
  if (!arrayWheelSpeed().contains(label)) return std::nullopt;
  const int value = label.toInt() - 1;
  return write(channelBase(params) + 42, value, QStringLiteral("wheelVel"), value);
}

std::optional<SettingWrite> jigglerWrite(const HandModel &model, const ParamTable &params, const QString &name,
                                         const QString &label) {
  const int value = int(model.jiggler().indexOf(label));
  if (value < 0) return std::nullopt;
  return write(channelBase(params) + 43, value, name, value);
}

std::optional<SettingWrite> mouseVelocityWrite(const ParamTable &params, double value) {
  // Halves away from zero.
  const long rounded = std::lround(value);
  if (rounded < 0 || rounded > 100) return std::nullopt;
  return write(channelBase(params) + 97, int(rounded), QStringLiteral("mouseVel"), int(rounded));
}

std::optional<SettingWrite> keyboardWrite(const QString &label) {
  const int value = int(arrayKeyboard().indexOf(label));
  if (value < 0) return std::nullopt;
  SettingWrite w = write(kKeyboard, value, QStringLiteral("keyboard"), value);
  // The layout picks the labels of the next read, so it counts even when the device misses it.
  w.storeFirst = true;
  w.rereadChannel = true;
  return w;
}

std::optional<SettingWrite> presetSettingWrite(const ParamTable &params, const QString &param, int value) {
  if (param == QLatin1String("mouseVel")) return mouseVelocityWrite(params, value);
  if (param == QLatin1String("wheelVel")) return wheelVelocityWrite(params, QString::number(value + 1));
  return std::nullopt;
}

DeviceModel describe(const QString &name, const QStringList &(*keyNames)(), KeyTable &(*keys)(),
                     ParamTable &(*params)()) {
  DeviceModel m;
  m.name = name;
  m.keyNames = keyNames;
  m.keys = keys;
  m.params = params;
  m.firstChannel = QStringLiteral("A");
  m.channelIndex = &channelIndex;
  m.channelValue = &channelValue;
  m.readCommand = &readCommand;
  m.queryWords = {QStringLiteral("version"), QStringLiteral("keyboard")};
  m.queryPause = 100ms;
  m.unanswered = 0;
  m.pauseAfterRead = 1000ms;
  m.closeAfterRead = true;
  m.keyCodes = &keyCodes;
  m.startLabels = &startLabels;
  m.labelsFor = &threeDigitLabels;
  m.parseReply = &keyDisplayUpdate;
  m.keyAddresses = &threeDigitKeyAddresses;
  m.addressWidth = 3;
  m.keyCompletion = keyCompletionFor(name);
  m.preset = presetFormatFor(name);
  m.presetSettingWrite = &presetSettingWrite;
  return m;
}

}  // namespace hand
