// The lumir device: ten channels of 55 keys, mode, sensitivities, stick emulation, scroll and mouse
// speed, rotation and LED colour, and the device-wide keyboard layout and release wait.
#include "device/models/lumirModel.h"

#include <cmath>
#include <limits>

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/keyAssignment.h"
#include "device/presetFile.h"

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 4;
constexpr int kChannels = 10;
constexpr int kKeyboardAddress = 4;
constexpr int kReleaseWaitAddress = 5;
constexpr int kLongestReleaseWait = 100;
// An LED component goes out with a longer wait, and "ledColor;" makes the device show it.
constexpr int kLedWaitMs = 100;

// The parameters of a channel's block, by their offset in it.
const QStringList &blockParams() {
  static const QStringList names{"mode",     "led",       "ledR",     "ledG",       "ledB",
                                 "senseFwd", "senseLeft", "senseBwd", "senseRight", "stickMode",
                                 "wheelVel", "mouseVel",  "rotation", "senseFwd2"};
  return names;
}

int offsetOf(const char *param) {
  return int(blockParams().indexOf(QLatin1String(param)));
}

int channelOf(const ParamTable &params) {
  return params.value(QStringLiteral("channel"));
}

int channelIndex(const QString &value) {
  bool ok = false;
  const int number = value.trimmed().toInt(&ok);
  return ok ? qBound(1, number, kChannels) - 1 : 0;
}

QString channelValue(int channel) {
  return QString::number(channel + 1);
}

QString readCommand(int channel) {
  return QStringLiteral("channel%1;").arg(channel + 1, 2, 10, QLatin1Char('0'));
}

QStringList startLabels() {
  // Before the first read the function keys have no labels yet.
  return arrayKeyQwertyJisExt();
}

std::optional<QStringList> labelsFor(int keyboard, const QStringList &current) {
  switch (keyboard) {
    case 0:
      return lumirLabels(arrayKeyQwertyExt());
    case 1:
      return lumirLabels(arrayKeyQwertyJisExt());
    case 2:
      return lumirLabels(arrayKeyAzertyExt());
    case 3:
      return lumirLabels(arrayKeyQwertzExt());
    default:
      // An unknown layout keeps the layout's labels chosen last.
      return lumirLabels(current.first(qMin(current.size(), arrayKeyCodeExt().size())));
  }
}

SettingWrite write(int address, int value, const QString &param) {
  SettingWrite w;
  w.command = recordCommand(address, value, kWidth);
  w.param = param;
  w.value = value;
  return w;
}

SettingWrite parameterWrite(const ParamTable &params, int offset, int value, const QString &param) {
  return write(lumir::parameterAddress(channelOf(params), offset), value, param);
}

// A whole number with an optional sign; no value for anything else.
std::optional<qlonglong> wholeNumber(const QString &text) {
  QStringView digits = QStringView(text).trimmed();
  const bool negative = digits.startsWith(u'-');
  if (negative || digits.startsWith(u'+')) digits = digits.mid(1);
  if (digits.isEmpty()) return std::nullopt;
  for (QChar c : digits)
    if (c < u'0' || c > u'9') return std::nullopt;
  bool ok = false;
  const qlonglong value = digits.toLongLong(&ok);
  // Too many digits for any integer: beyond every bound, on its sign's side.
  const qlonglong magnitude = ok ? value : std::numeric_limits<qlonglong>::max();
  return negative ? -magnitude : magnitude;
}

}  // namespace

const DeviceModel &lumirModel() {
  static const DeviceModel model = [] {
    DeviceModel m;
    m.name = QStringLiteral("qv-lumir");
    m.keyNames = &arrayLumirFunction;
    m.keys = &lumirKeys;
    m.params = &lumirParams;
    m.firstChannel = QStringLiteral("1");
    m.channelIndex = &channelIndex;
    m.channelValue = &channelValue;
    m.readCommand = &readCommand;
    m.queryWords = {QStringLiteral("version"), QStringLiteral("releaseWait"), QStringLiteral("keyboard")};
    m.queryPause = 10ms;
    m.unanswered = 0;
    m.pauseAfterRead = 100ms;
    m.closeAfterRead = false;
    m.keyCodes = &lumirKeyCodes;
    m.startLabels = &startLabels;
    m.labelsFor = &labelsFor;
    m.parseReply = &lumir::keyDisplayUpdate;
    m.keyAddresses = &lumirKeyAddresses;
    m.addressWidth = kWidth;
    m.keyCompletion = keyCompletionFor(m.name);
    m.preset = presetFormatFor(m.name);
    m.presetSettingWrite = &lumir::presetSettingWrite;
    return m;
  }();
  return model;
}

namespace lumir {

int parameterAddress(int channel, int offset) {
  return 100 + 50 * channel + offset;
}

void keyDisplayUpdate(const QString &text, ReplyContext &context) {
  const int channel = channelOf(context.params);
  const int block = parameterAddress(channel, 0);
  const QStringList lines = text.split(u'\n');
  for (const QString &line : lines) {
    // A line that is no record (too short, or letters where digits belong) is passed over.
    const std::optional<ReplyRecord> record = readRecord(line, kWidth);
    if (!record) continue;
    const int a = record->address;
    const int v = record->value;

    if (a >= block && a < block + blockParams().size()) {
      context.params[blockParams().at(a - block)] = v;
      continue;
    }

    int layer = -1;
    for (const auto &[first, recordLayer] : {std::pair{1000, 0}, std::pair{2000, 1}, std::pair{7000, 2}}) {
      if (a >= first + 100 * channel && a < first + 100 * channel + 100) layer = recordLayer;
    }
    if (layer < 0) continue;
    const int position = a % 100;
    if (position >= context.keyNames.size()) continue;
    // A value that is no key code leaves the key as it was; code 0 is the empty label.
    const std::optional<QString> label = labelForCode(context.keyCodes, context.labels, v);
    if (!label) continue;
    context.keyRecord(context.keyNames.at(position), *label, layer);
  }
}

std::optional<SettingWrite> modeWrite(const ParamTable &params, const QString &label) {
  const int value = int(lumirMode().indexOf(label));
  if (value < 0) return std::nullopt;
  SettingWrite w = parameterWrite(params, offsetOf("mode"), value, QStringLiteral("mode"));
  if (label == QLatin1String("Pad")) w.messageAfterFollowUp = QByteArrayLiteral("main2.macPadMode");
  return w;
}

std::optional<SettingWrite> senseWrite(const ParamTable &params, const QString &name, const QString &label) {
  static const QStringList names{QStringLiteral("senseFwd"), QStringLiteral("senseLeft"), QStringLiteral("senseBwd"),
                                 QStringLiteral("senseRight")};
  const int value = int(arraySensitivity().indexOf(label));
  if (value < 0 || !names.contains(name)) return std::nullopt;
  return parameterWrite(params, int(blockParams().indexOf(name)), value, name);
}

std::optional<SettingWrite> fwd2SenseWrite(const ParamTable &params, const QString &name, const QString &label) {
  const int value = int(arrayFwd2Sensitivity().indexOf(label));
  if (value < 0) return std::nullopt;
  return parameterWrite(params, offsetOf("senseFwd2"), value, name);
}

std::optional<SettingWrite> stickWrite(const ParamTable &params, const QString &label) {
  const int value = int(lumirStickEmulate().indexOf(label));
  if (value < 0) return std::nullopt;
  return parameterWrite(params, offsetOf("stickMode"), value, QStringLiteral("stickMode"));
}

std::optional<SettingWrite> wheelVelocityWrite(const ParamTable &params, const QString &label) {
  if (!arrayWheelSpeed().contains(label)) return std::nullopt;
  return parameterWrite(params, offsetOf("wheelVel"), label.toInt() - 1, QStringLiteral("wheelVel"));
}

SettingWrite mouseVelocityWrite(const ParamTable &params, double value) {
  SettingWrite w = parameterWrite(params, offsetOf("mouseVel"), int(std::lround(value)), QStringLiteral("mouseVel"));
  // The slider may report again at once; it does not wait for the completion.
  w.awaitFollowUp = false;
  return w;
}

SettingWrite rotationWrite(const ParamTable &params, bool on) {
  return parameterWrite(params, offsetOf("rotation"), on ? 1 : 0, QStringLiteral("rotation"));
}

SettingWrite ledColorWrite(const ParamTable &params, const QString &name, double value) {
  int offset = offsetOf("ledR");
  if (name == QLatin1String("ledG")) offset = offsetOf("ledG");
  if (name == QLatin1String("ledB")) offset = offsetOf("ledB");
  SettingWrite w = parameterWrite(params, offset, int(std::lround(value)), name);
  // The slider shows the colour as it moves, so the table follows it before the device does.
  w.storeFirst = true;
  w.waitMs = kLedWaitMs;
  w.followUp = QStringLiteral("ledColor;");
  w.followUpChecked = true;
  return w;
}

std::optional<SettingWrite> keyboardWrite(const QString &label) {
  const int value = int(arrayKeyboard().indexOf(label));
  if (value < 0) return std::nullopt;
  SettingWrite w = write(kKeyboardAddress, value, QStringLiteral("keyboard"));
  // The layout picks the labels of the next read, so it counts even when the device misses it.
  w.storeFirst = true;
  w.followUp.clear();
  w.rereadChannel = true;
  return w;
}

ReleaseWaitInput releaseWaitWrite(const QString &text) {
  const std::optional<qlonglong> number = wholeNumber(text);
  if (!number) return {std::nullopt, QByteArrayLiteral("main2.enterNumber")};
  if (*number > kLongestReleaseWait) return {std::nullopt, QByteArrayLiteral("main2.lessThan100")};
  if (*number < 0) return {std::nullopt, QByteArrayLiteral("main2.moreThan0")};
  return {write(kReleaseWaitAddress, int(*number), QStringLiteral("releaseWait")), QByteArray()};
}

std::optional<SettingWrite> presetSettingWrite(const ParamTable &params, const QString &param, int value) {
  // QList::value gives the empty text outside the list, which no control takes.
  if (param == QLatin1String("mouseVel")) return mouseVelocityWrite(params, value);
  if (param == QLatin1String("rotation")) return rotationWrite(params, value == 1);
  if (param == QLatin1String("wheelVel")) return wheelVelocityWrite(params, QString::number(value + 1));
  if (param == QLatin1String("stickMode")) return stickWrite(params, lumirStickEmulate().value(value));
  if (param == QLatin1String("mode")) return modeWrite(params, lumirMode().value(value));
  if (param == QLatin1String("senseFwd2")) return fwd2SenseWrite(params, param, arrayFwd2Sensitivity().value(value));
  if (param == QLatin1String("ledR") || param == QLatin1String("ledG") || param == QLatin1String("ledB"))
    return ledColorWrite(params, param, value);
  return senseWrite(params, param, arraySensitivity().value(value));
}

}  // namespace lumir
