// The orlen device: channels A and B of 22 keys, mode, sensitivities, stick emulation, scroll and
// mouse speed.
#include "device/models/orlenModel.h"

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/keyAssignment.h"
#include "device/presetFile.h"

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr int kKeyCount = 22;
constexpr int kNotSet = 255;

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

SettingWrite write(int address, int value, const QString &param) {
  SettingWrite w;
  w.command = recordCommand(address, value);
  w.param = param;
  w.value = value;
  return w;
}

}  // namespace

const DeviceModel &orlenModel() {
  static const DeviceModel model = [] {
    DeviceModel m;
    m.name = QStringLiteral("qv-orlen");
    m.keyNames = &arrayOrlenFunction;
    m.keys = &orlenKeys;
    m.params = &orlenParams;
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
    m.parseReply = &orlen::keyDisplayUpdate;
    m.keyAddresses = &threeDigitKeyAddresses;
    m.addressWidth = 3;
    m.keyCompletion = keyCompletionFor(m.name);
    m.preset = presetFormatFor(m.name);
    m.presetSettingWrite = &orlen::presetSettingWrite;
    return m;
  }();
  return model;
}

namespace orlen {

void keyDisplayUpdate(const QString &text, ReplyContext &context) {
  const QStringList lines = text.split(u'\n');
  for (const QString &line : lines) {
    // A line that is no record (too short, or letters where digits belong) is passed over.
    const std::optional<ReplyRecord> record = readRecord(line, 3);
    if (!record) continue;
    const int a = record->address;
    const int c = a % 100;
    const int v = record->value;

    if (a != 900) {
      const QString param = parameterAt(c);
      if (!param.isEmpty()) context.params[param] = storedValue(param, v);
    }

    int position = -1;
    int layer = 0;
    if (a < 300 && c < kKeyCount) {
      position = c;
    } else if (a < 300 && c >= 50 && c < 50 + kKeyCount) {
      position = c - 50;
      layer = 1;
    } else if (a > 300 && a < 600 && c < kKeyCount) {
      position = c;
      layer = 2;
    }
    if (position < 0 || position >= context.keyNames.size()) continue;

    std::optional<QString> label;
    if (v == kNotSet)
      label = QString();
    else
      label = labelForCode(context.keyCodes, context.labels, v);
    // A value that is no key code leaves the key as it was.
    if (!label) continue;
    context.keyRecord(context.keyNames.at(position), *label, layer);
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

std::optional<SettingWrite> stickWrite(const ParamTable &params, const QString &label) {
  const int value = int(orlenStickEmulate().indexOf(label));
  if (value < 0) return std::nullopt;
  return write(channelBase(params) + 47, value, QStringLiteral("stickMode"));
}

SettingWrite mouseVelocityWrite(const ParamTable &params, double value) {
  return write(channelBase(params) + 97, int(std::lround(value)), QStringLiteral("mouseVel"));
}

std::optional<SettingWrite> wheelVelocityWrite(const ParamTable &params, const QString &label) {
  if (!arrayWheelSpeed().contains(label)) return std::nullopt;
  return write(channelBase(params) + 42, label.toInt() - 1, QStringLiteral("wheelVel"));
}

std::optional<SettingWrite> modeWrite(const ParamTable &params, const QString &label) {
  const int value = int(orlenMode().indexOf(label));
  if (value < 0) return std::nullopt;
  SettingWrite w = write(channelBase(params) + 98, value, QStringLiteral("mode"));
  if (label == QLatin1String("Pad")) w.messageAfterStore = QByteArrayLiteral("main2.macPadMode");
  return w;
}

SettingWrite rotationWrite(const ParamTable &params, bool on) {
  return write(channelBase(params) + 96, on ? 1 : 255, QStringLiteral("rotation"));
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
  if (param == QLatin1String("stickMode")) return stickWrite(params, orlenStickEmulate().value(value));
  if (param == QLatin1String("mode")) return modeWrite(params, orlenMode().value(value));
  static const QStringList senses{QStringLiteral("senseFwd"), QStringLiteral("senseLeft"), QStringLiteral("senseBwd"),
                                  QStringLiteral("senseRight")};
  if (senses.contains(param)) return senseWrite(params, param, arraySensitivity().value(value));
  return std::nullopt;
}

}  // namespace orlen
