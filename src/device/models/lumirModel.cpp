// The lumir device: ten channels of 55 keys, mode, sensitivities, stick emulation, scroll and mouse
// speed, rotation and LED colour, and the device-wide keyboard layout and release wait.
#include "device/models/lumirModel.h"

#include <cmath>
#include <limits>

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/keyAssignment.h"
#include "device/models/modelRules.h"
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

// A setting of the channel's block; -1 for a name that is none of them.
int settingAddress(const ParamTable &params, const QString &param) {
  const int offset = int(blockParams().indexOf(param));
  return offset < 0 ? -1 : lumir::parameterAddress(channelOf(params), offset);
}

// The blocks of a channel's key records, each 100 addresses from its start plus 100 x ch.
constexpr int kKeyCodes = 1000;
constexpr int kFirstModifiers = 2000;
constexpr int kExtensionFlags = 6000;
constexpr int kSecondModifiers = 7000;
constexpr int kLargestByte = 255;
constexpr int kFunctionKeys = 256;

// The key code that the read's records hold for the key whose code record is at the address: a
// function key is kept as its code less 256 with the extension flag 1; a value above 255 stands for
// itself. -1 while its code record has not come.
int keyCode(const QHash<int, int> &kept, int address) {
  const auto value = kept.constFind(address);
  if (value == kept.cend()) return -1;
  const bool flagged = kept.value(address - kKeyCodes + kExtensionFlags) == 1;
  return flagged && *value >= 0 && *value <= kLargestByte ? *value + kFunctionKeys : *value;
}

// Shows a key as its records so far make it: the key code afresh, then the modifiers already read in
// front of it, in layer order, as a read in address order would leave it.
void showKey(ReplyContext &context, int address, int position) {
  // A value that is no key code leaves the key as it was; code 0 is the empty label.
  const std::optional<QString> label = labelForCode(context.keyCodes, context.labels, keyCode(context.kept, address));
  if (!label) return;
  rules::takeKeyRecord(context, {position, 0}, label);
  for (const auto &[first, layer] : {std::pair{kFirstModifiers, 1}, std::pair{kSecondModifiers, 2}}) {
    const auto modifier = context.kept.constFind(address - kKeyCodes + first);
    if (modifier != context.kept.cend())
      rules::takeKeyRecord(context, {position, layer}, labelForCode(context.keyCodes, context.labels, *modifier));
  }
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
  rules::forEachRecord(text, kWidth, [&context, channel, block](int a, int v) {
    if (a >= block && a < block + blockParams().size()) {
      context.params[blockParams().at(a - block)] = v;
      return;
    }
    for (const int first : {kKeyCodes, kFirstModifiers, kExtensionFlags, kSecondModifiers}) {
      const int start = first + 100 * channel;
      if (a < start || a >= start + 100) continue;
      const int position = a - start;
      if (first == kFirstModifiers || first == kSecondModifiers) {
        context.kept[a] = v;
        // A value that is no key code leaves the key as it was; code 0 is the empty label.
        rules::takeKeyRecord(context, {position, first == kFirstModifiers ? 1 : 2},
                             labelForCode(context.keyCodes, context.labels, v));
        return;
      }
      const int code = a - first + kKeyCodes;
      const int before = keyCode(context.kept, code);
      context.kept[a] = v;
      // A flag that comes after its key code shows the key again only when it changes the code.
      if (first == kKeyCodes || (context.kept.contains(code) && keyCode(context.kept, code) != before))
        showKey(context, code, position);
      return;
    }
  });
}

const rules::ModeControls &controls() {
  // The slider may report again at once; the mouse speed does not wait for the completion.
  static const rules::ModeControls c{{&settingAddress, kWidth},
                                     &lumirMode,
                                     &lumirStickEmulate,
                                     /*rotationOff=*/0,
                                     rules::PadMessage::AfterFollowUp,
                                     /*otherSenseForward=*/false,
                                     /*mouseAwaitsFollowUp=*/false};
  return c;
}

SettingWrite ledColorWrite(const ParamTable &params, const QString &name, double value) {
  const QString component =
      name == QLatin1String("ledG") || name == QLatin1String("ledB") ? name : QStringLiteral("ledR");
  SettingWrite w = rules::channelWrite(controls().places, params, component, int(std::lround(value)), name);
  // The slider shows the colour as it moves, so the table follows it before the device does.
  w.storeFirst = true;
  w.waitMs = kLedWaitMs;
  w.followUp = QStringLiteral("ledColor;");
  w.followUpChecked = true;
  return w;
}

std::optional<SettingWrite> keyboardWrite(const QString &label) {
  return rules::keyboardWrite(kKeyboardAddress, kWidth, /*completes=*/false, label);
}

ReleaseWaitInput releaseWaitWrite(const QString &text) {
  const std::optional<qlonglong> number = wholeNumber(text);
  if (!number) return {std::nullopt, QByteArrayLiteral("main2.enterNumber")};
  if (*number > kLongestReleaseWait) return {std::nullopt, QByteArrayLiteral("main2.lessThan100")};
  if (*number < 0) return {std::nullopt, QByteArrayLiteral("main2.moreThan0")};
  return {rules::settingWrite(kReleaseWaitAddress, int(*number), QStringLiteral("releaseWait"), kWidth), QByteArray()};
}

std::optional<SettingWrite> presetSettingWrite(const ParamTable &params, const QString &param, int value) {
  if (param == QLatin1String("ledR") || param == QLatin1String("ledG") || param == QLatin1String("ledB"))
    return ledColorWrite(params, param, value);
  return rules::presetSettingWrite(controls(), params, param, value);
}

}  // namespace lumir
