// The fenmor device: channels A and B of 44 keys, mode, five sensitivities, stick emulation, scroll
// and mouse speed, rotation, and the device-wide LED condition, LED colours and keyboard layout.
#include "device/models/fenmorModel.h"

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/keyAssignment.h"
#include "device/presetFile.h"

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr int kNotSet = 255;
// Key positions 0..41 have their layers at B+p and B+p+50; "Up2" (41) and the two after it also
// have a block of three records each from B+341 on.
constexpr int kLastRangeKey = 41;
constexpr int kBlockKey = 41;
constexpr int kBlockKeys = 3;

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
  switch (a) {
    case 901:
      return std::pair{QStringLiteral("led"), v == kNotSet ? 1 : v};
    // Each channel's LED stores 255 for its own colour: A blue, B green.
    case 905:
      return std::pair{QStringLiteral("ledA"), v == kNotSet ? 0 : 1};
    case 906:
      return std::pair{QStringLiteral("ledB"), v == kNotSet ? 1 : 0};
    default:
      break;
  }
  if ((a >= 142 && a <= 148) || (a >= 196 && a <= 198)) return channelParameter(a - 100, v);
  if ((a >= 242 && a <= 248) || (a >= 296 && a <= 298)) return channelParameter(a - 200, v);
  return std::nullopt;
}

struct KeyPlace {
  int position = -1;
  int layer = 0;
};

// Which key and layer a record of the address sets; position -1 for none.
KeyPlace keyPlace(int a) {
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

SettingWrite write(int address, int value, const QString &param) {
  SettingWrite w;
  w.command = recordCommand(address, value);
  w.param = param;
  w.value = value;
  return w;
}

}  // namespace

const DeviceModel &fenmorModel() {
  static const DeviceModel model = [] {
    DeviceModel m;
    m.name = QStringLiteral("qv-fenmor");
    m.keyNames = &arrayFenmorFunction;
    m.keys = &fenmorKeys;
    m.params = &fenmorParams;
    m.firstChannel = QStringLiteral("A");
    m.channelIndex = &channelIndex;
    m.channelValue = &channelValue;
    m.readCommand = &readCommand;
    m.queryWords = {QStringLiteral("version"), QStringLiteral("keyboard"), QStringLiteral("hole")};
    m.queryPause = 100ms;
    m.unanswered = 0;
    m.asks = &asks;
    m.pauseAfterRead = 1000ms;
    m.closeAfterRead = true;
    m.keyCodes = &keyCodes;
    m.startLabels = &startLabels;
    m.labelsFor = &threeDigitLabels;
    m.parseReply = &fenmor::keyDisplayUpdate;
    m.keyAddresses = &fenmorKeyAddresses;
    m.addressWidth = 3;
    m.keyCompletion = keyCompletionFor(m.name);
    m.preset = presetFormatFor(m.name);
    m.presetSettingWrite = &fenmor::presetSettingWrite;
    return m;
  }();
  return model;
}

namespace fenmor {

void keyDisplayUpdate(const QString &text, ReplyContext &context) {
  const QStringList lines = text.split(u'\n');
  for (const QString &line : lines) {
    // A line that is no record (too short, or letters where digits belong) is passed over.
    const std::optional<ReplyRecord> record = readRecord(line, 3);
    if (!record) continue;
    const int a = record->address;
    const int v = record->value;

    if (const auto parameter = parameterRecord(a, v)) {
      context.params[parameter->first] = parameter->second;
      continue;
    }
    const KeyPlace place = keyPlace(a);
    if (place.position < 0 || place.position >= context.keyNames.size()) continue;

    std::optional<QString> label;
    if (v == kNotSet)
      label = QString();
    else
      label = labelForCode(context.keyCodes, context.labels, v);
    // A value that is no key code leaves the key as it was.
    if (!label) continue;
    context.keyRecord(context.keyNames.at(place.position), *label, place.layer);
  }
}

std::optional<SettingWrite> senseWrite(const ParamTable &params, const QString &name, const QString &label) {
  const int value = int(arraySensitivity().indexOf(label));
  if (value < 0) return std::nullopt;
  static const QStringList offsets{QStringLiteral("senseFwd"), QStringLiteral("senseLeft"), QStringLiteral("senseBwd"),
                                   QStringLiteral("senseRight")};
  // A name that is none of the four goes to the forward sensitivity's address.
  const int offset = 43 + int(qMax<qsizetype>(0, offsets.indexOf(name)));
  return write(channelBase(params) + offset, value, name);
}

std::optional<SettingWrite> fwd2SenseWrite(const ParamTable &params, const QString &name, const QString &label) {
  const int value = int(arrayFwd2Sensitivity().indexOf(label));
  if (value < 0) return std::nullopt;
  return write(channelBase(params) + 48, value, name);
}

std::optional<SettingWrite> stickWrite(const ParamTable &params, const QString &label) {
  const int value = int(fenmorStickEmulate().indexOf(label));
  if (value < 0) return std::nullopt;
  return write(channelBase(params) + 47, value, QStringLiteral("stickMode"));
}

SettingWrite rotationWrite(const ParamTable &params, bool on) {
  return write(channelBase(params) + 96, on ? 1 : kNotSet, QStringLiteral("rotation"));
}

SettingWrite mouseVelocityWrite(const ParamTable &params, double value) {
  return write(channelBase(params) + 97, int(std::lround(value)), QStringLiteral("mouseVel"));
}

std::optional<SettingWrite> wheelVelocityWrite(const ParamTable &params, const QString &label) {
  if (!arrayWheelSpeed().contains(label)) return std::nullopt;
  return write(channelBase(params) + 42, label.toInt() - 1, QStringLiteral("wheelVel"));
}

std::optional<SettingWrite> modeWrite(const ParamTable &params, const QString &label) {
  const int value = int(fenmorMode().indexOf(label));
  if (value < 0) return std::nullopt;
  SettingWrite w = write(channelBase(params) + 98, value, QStringLiteral("mode"));
  if (label == QLatin1String("Pad")) w.messageAfterFollowUp = QByteArrayLiteral("main2.macPadMode");
  return w;
}

std::optional<SettingWrite> ledWrite(const QString &name, const QString &label) {
  const int value = int(fenmorLedStatus().indexOf(label));
  if (value < 0) return std::nullopt;
  return write(901, value, name);
}

std::optional<SettingWrite> ledColorWrite(const ParamTable &params, const QString &label) {
  // Stored as the entry's position ("Blue" 0, "Green" 1); sent as 255 for the channel's own colour.
  const int position = int(fenmorLed().indexOf(label));
  if (position < 0) return std::nullopt;
  const bool channelB = params.value(QStringLiteral("channel")) == 1;
  const int ownColour = channelB ? 1 : 0;
  SettingWrite w = write(channelB ? 906 : 905, position, channelB ? QStringLiteral("ledB") : QStringLiteral("ledA"));
  w.command = recordCommand(channelB ? 906 : 905, position == ownColour ? kNotSet : 0);
  return w;
}

std::optional<SettingWrite> keyboardWrite(const QString &label) {
  const int value = int(arrayKeyboard().indexOf(label));
  if (value < 0) return std::nullopt;
  SettingWrite w = write(907, value, QStringLiteral("keyboard"));
  // The layout picks the labels of the next read, so it counts even when the device misses it.
  w.storeFirst = true;
  w.followUp.clear();
  w.rereadChannel = true;
  return w;
}

std::optional<SettingWrite> presetSettingWrite(const ParamTable &params, const QString &param, int value) {
  // QList::value gives the empty text outside the list, which no control takes.
  if (param == QLatin1String("mouseVel")) return mouseVelocityWrite(params, value);
  if (param == QLatin1String("rotation")) return rotationWrite(params, value == 1);
  if (param == QLatin1String("wheelVel")) return wheelVelocityWrite(params, QString::number(value + 1));
  if (param == QLatin1String("stickMode")) return stickWrite(params, fenmorStickEmulate().value(value));
  if (param == QLatin1String("mode")) return modeWrite(params, fenmorMode().value(value));
  if (param == QLatin1String("senseFwd2")) return fwd2SenseWrite(params, param, arrayFwd2Sensitivity().value(value));
  static const QStringList senses{QStringLiteral("senseFwd"), QStringLiteral("senseLeft"), QStringLiteral("senseBwd"),
                                  QStringLiteral("senseRight")};
  if (senses.contains(param)) return senseWrite(params, param, arraySensitivity().value(value));
  return std::nullopt;
}

}  // namespace fenmor
