// Rules several device models share.
#include "device/models/modelRules.h"

#include <cmath>

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/keyAssignment.h"
#include "device/presetFile.h"

using namespace std::chrono_literals;

namespace {

// The reply for a record never written: threeDigitKeyLabel makes it the empty label, ledRecord a
// default, and ledColorWrite sends it for a channel's own colour.
constexpr int kNotSet = 255;
// Device-wide three-digit LED addresses, shared by channels A and B: the condition, then the
// colour records of A and B.
constexpr int kLedCondition = 901;
constexpr int kLedColorA = 905;
constexpr int kLedColorB = 906;

QList<int> plainKeyCodes() {
  return arrayKeyCode();
}

QStringList qwertyJisLabels() {
  return arrayKeyQwertyJis();
}

// Built once on first use; senseWrite and presetSettingWrite treat a name outside it as no
// sensitivity of its own.
const QStringList &senseNames() {
  static const QStringList names{QStringLiteral("senseFwd"), QStringLiteral("senseLeft"), QStringLiteral("senseBwd"),
                                 QStringLiteral("senseRight")};
  return names;
}

}  // namespace

namespace rules {

int twoChannelIndex(const QString &value) {
  return value == QLatin1String("B") ? 1 : 0;
}

QString twoChannelValue(int channel) {
  return channel == 1 ? QStringLiteral("B") : QStringLiteral("A");
}

QString twoChannelReadCommand(int channel) {
  return channel == 1 ? QStringLiteral("read200;") : QStringLiteral("read100;");
}

DeviceModel threeDigitModel(const QString &name, const QStringList &(*keyNames)(), KeyTable &(*keys)(),
                            ParamTable &(*params)(), ReplyParser parser,
                            std::optional<SettingWrite> (*presetSettingWrite)(const ParamTable &, const QString &,
                                                                              int)) {
  DeviceModel m;
  m.name = name;
  m.keyNames = keyNames;
  m.keys = keys;
  m.params = params;
  m.firstChannel = QStringLiteral("A");
  m.channelIndex = &twoChannelIndex;
  m.channelValue = &twoChannelValue;
  m.readCommand = &twoChannelReadCommand;
  m.queryWords = {QStringLiteral("version"), QStringLiteral("keyboard")};
  m.queryPause = 100ms;
  m.unanswered = 0;
  m.pauseAfterRead = 1000ms;
  m.closeAfterRead = true;
  m.keyCodes = &plainKeyCodes;
  m.startLabels = &qwertyJisLabels;
  m.labelsFor = &threeDigitLabels;
  m.parseReply = parser;
  m.keyAddresses = &threeDigitKeyAddresses;
  m.addressWidth = 3;
  m.keyCompletion = keyCompletionFor(name);
  m.preset = presetFormatFor(name);
  m.presetSettingWrite = presetSettingWrite;
  return m;
}

// Splits on line feeds only, so an empty text or a final line feed still gives an empty line,
// which readRecord is left to reject. Records reach take in text order, so a caller that stores by
// address keeps the last of a repeated address.
void forEachRecord(const QString &text, int width, const std::function<void(int address, int value)> &take) {
  const QStringList lines = text.split(u'\n');
  for (const QString &line : lines) {
    const std::optional<ReplyRecord> record = readRecord(line, width);
    if (record) take(record->address, record->value);
  }
}

// c is the address's last two digits. With keyCount 22: 107 gives key 7 on layer 0, 158 key 8 on
// layer 1, 412 key 12 on layer 2; 130 (30 is past the keys), 300 and 600 give none. A keyCount
// above 50 lets the first two ranges overlap, and layer 0 wins.
KeyPlace threeDigitKeyPlace(int address, int keyCount) {
  const int c = address % 100;
  if (address < 300 && c < keyCount) return {c, 0};
  if (address < 300 && c >= 50 && c < 50 + keyCount) return {c - 50, 1};
  if (address > 300 && address < 600 && c < keyCount) return {c, 2};
  return {};
}

// 255 yields a label, the empty one, not no value, so takeKeyRecord still passes the record on
// instead of dropping it.
std::optional<QString> threeDigitKeyLabel(const ReplyContext &context, int value) {
  if (value == kNotSet) return QString();
  return labelForCode(context.keyCodes, context.labels, value);
}

// The position is checked against the key name list, so a keyCount larger than that list cannot
// index past it; the layer is passed on unchecked.
void takeKeyRecord(ReplyContext &context, KeyPlace place, const std::optional<QString> &label) {
  if (place.position < 0 || place.position >= context.keyNames.size() || !label) return;
  context.keyRecord(context.keyNames.at(place.position), *label, place.layer);
}

// Traced: 901 with 3 gives ("led", 3), with 255 ("led", 1); 905 with 255 gives ("ledA", 0), with
// any other value 1; 906 with 255 gives ("ledB", 1), otherwise 0. The result is the colour's
// position, the reverse of ledColorWrite.
std::optional<std::pair<QString, int>> ledRecord(int address, int value) {
  const bool notSet = value == kNotSet;
  switch (address) {
    case kLedCondition:
      return std::pair{QStringLiteral("led"), notSet ? 1 : value};
    case kLedColorA:
      return std::pair{QStringLiteral("ledA"), notSet ? 0 : 1};
    case kLedColorB:
      return std::pair{QStringLiteral("ledB"), notSet ? 1 : 0};
    default:
      return std::nullopt;
  }
}

// A linear search over nine names; senseFwd2 is not among them, so a model using these offsets
// gets -1 for it and entryWrite then makes no Fwd2 write.
int modeChannelOffset(const QString &param) {
  static const QList<std::pair<QString, int>> offsets{
      {QStringLiteral("wheelVel"), 42}, {QStringLiteral("senseFwd"), 43},   {QStringLiteral("senseLeft"), 44},
      {QStringLiteral("senseBwd"), 45}, {QStringLiteral("senseRight"), 46}, {QStringLiteral("stickMode"), 47},
      {QStringLiteral("rotation"), 96}, {QStringLiteral("mouseVel"), 97},   {QStringLiteral("mode"), 98}};
  for (const auto &[name, offset] : offsets)
    if (name == param) return offset;
  return -1;
}

SettingWrite settingWrite(int address, int value, const QString &param, int width) {
  SettingWrite w;
  w.command = recordCommand(address, value, width);
  w.param = param;
  w.value = value;
  return w;
}

// The address is that of the channel in params. storedAs lets the command go to one setting's
// address while the value is kept under another name, as senseWrite does for a name that is none
// of the four.
SettingWrite channelWrite(const SettingPlaces &places, const ParamTable &params, const QString &param, int value,
                          const QString &storedAs) {
  return settingWrite(places.address(params, param), value, storedAs.isEmpty() ? param : storedAs, places.width);
}

// The value sent is the label's position in items, the first match if a label repeats; an empty
// list or a missing label gives -1 and no write, as does a setting whose address is -1.
std::optional<SettingWrite> entryWrite(const SettingPlaces &places, const ParamTable &params, const QString &param,
                                       const QStringList &items, const QString &label, const QString &storedAs) {
  const int value = int(items.indexOf(label));
  if (value < 0 || places.address(params, param) < 0) return std::nullopt;
  return channelWrite(places, params, param, value, storedAs);
}

// Only a label in the scroll-speed list passes; the value is that label read as a number, less
// one, so an entry "5" would send 4.
std::optional<SettingWrite> wheelVelocityWrite(const SettingPlaces &places, const ParamTable &params,
                                               const QString &label) {
  if (!arrayWheelSpeed().contains(label)) return std::nullopt;
  return channelWrite(places, params, QStringLiteral("wheelVel"), label.toInt() - 1);
}

// A slider at 49.5 sends 50 and at 49.4 sends 49; the rounded number is also the stored value.
SettingWrite mouseVelocityWrite(const SettingPlaces &places, const ParamTable &params, double value) {
  return channelWrite(places, params, QStringLiteral("mouseVel"), int(std::lround(value)));
}

std::optional<SettingWrite> ledWrite(const QStringList &items, const QString &name, const QString &label) {
  const int value = int(items.indexOf(label));
  if (value < 0) return std::nullopt;
  return settingWrite(kLedCondition, value, name);
}

// Channel A (own colour 0): position 0 sends 255, any other position 0; channel B (own colour 1):
// position 1 sends 255, any other 0. The stored value is then set back to the position, which
// ledRecord rebuilds from the reply.
std::optional<SettingWrite> ledColorWrite(const QStringList &items, bool channelB, const QString &label) {
  const int position = int(items.indexOf(label));
  if (position < 0) return std::nullopt;
  const int ownColour = channelB ? 1 : 0;
  SettingWrite w = settingWrite(channelB ? kLedColorB : kLedColorA, position == ownColour ? kNotSet : 0,
                                channelB ? QStringLiteral("ledB") : QStringLiteral("ledA"));
  w.value = position;
  return w;
}

// The value is the label's position in arrayKeyboard. With completes false the write's follow-up
// is emptied, so no "complete;" comes after it.
std::optional<SettingWrite> keyboardWrite(int address, int width, bool completes, const QString &label) {
  const int value = int(arrayKeyboard().indexOf(label));
  if (value < 0) return std::nullopt;
  SettingWrite w = settingWrite(address, value, QStringLiteral("keyboard"), width);
  w.storeFirst = true;
  if (!completes) w.followUp.clear();
  w.rereadChannel = true;
  return w;
}

// The message goes only with a write that was made and only for the entry spelled "Pad";
// padMessage picks whether it shows after the store or after the follow-up.
std::optional<SettingWrite> modeWrite(const ModeControls &controls, const ParamTable &params, const QString &label) {
  std::optional<SettingWrite> w = entryWrite(controls.places, params, QStringLiteral("mode"), controls.modes(), label);
  if (w && label == QLatin1String("Pad")) {
    QByteArray &message =
        controls.padMessage == PadMessage::AfterStore ? w->messageAfterStore : w->messageAfterFollowUp;
    message = QByteArrayLiteral("main2.macPadMode");
  }
  return w;
}

// The label is checked first. Then one of the four names goes to its own address; another name
// goes to senseFwd's address, stored under that name, when otherSenseForward is set, and gives no
// write otherwise.
std::optional<SettingWrite> senseWrite(const ModeControls &controls, const ParamTable &params, const QString &name,
                                       const QString &label) {
  const int value = int(arraySensitivity().indexOf(label));
  if (value < 0) return std::nullopt;
  if (senseNames().contains(name)) return channelWrite(controls.places, params, name, value);
  if (!controls.otherSenseForward) return std::nullopt;
  return channelWrite(controls.places, params, QStringLiteral("senseFwd"), value, name);
}

std::optional<SettingWrite> fwd2SenseWrite(const ModeControls &controls, const ParamTable &params, const QString &name,
                                           const QString &label) {
  return entryWrite(controls.places, params, QStringLiteral("senseFwd2"), arrayFwd2Sensitivity(), label, name);
}

std::optional<SettingWrite> stickWrite(const ModeControls &controls, const ParamTable &params, const QString &label) {
  return entryWrite(controls.places, params, QStringLiteral("stickMode"), controls.sticks(), label);
}

std::optional<SettingWrite> wheelVelocityWrite(const ModeControls &controls, const ParamTable &params,
                                               const QString &label) {
  return wheelVelocityWrite(controls.places, params, label);
}

SettingWrite rotationWrite(const ModeControls &controls, const ParamTable &params, bool on) {
  return channelWrite(controls.places, params, QStringLiteral("rotation"), on ? 1 : controls.rotationOff);
}

SettingWrite mouseVelocityWrite(const ModeControls &controls, const ParamTable &params, double value) {
  SettingWrite w = mouseVelocityWrite(controls.places, params, value);
  w.awaitFollowUp = controls.mouseAwaitsFollowUp;
  return w;
}

std::optional<SettingWrite> presetSettingWrite(const ModeControls &controls, const ParamTable &params,
                                               const QString &param, int value) {
  // QList::value gives the empty text outside the list, which no control takes; the scroll speed's
  // entry at the value is the value plus 1, with no sum that a file's number could overflow.
  if (param == QLatin1String("mouseVel")) return mouseVelocityWrite(controls, params, value);
  // Only a saved 1 turns the rotation on; 0, 255 and any other number write the off value.
  if (param == QLatin1String("rotation")) return rotationWrite(controls, params, value == 1);
  if (param == QLatin1String("wheelVel")) return wheelVelocityWrite(controls, params, arrayWheelSpeed().value(value));
  if (param == QLatin1String("stickMode")) return stickWrite(controls, params, controls.sticks().value(value));
  if (param == QLatin1String("mode")) return modeWrite(controls, params, controls.modes().value(value));
  if (param == QLatin1String("senseFwd2"))
    return fwd2SenseWrite(controls, params, param, arrayFwd2Sensitivity().value(value));
  // senseFwd2 is tested before this and is not one of the four names; a parameter none of these
  // tests names, such as keyboard, gives no write.
  if (senseNames().contains(param)) return senseWrite(controls, params, param, arraySensitivity().value(value));
  return std::nullopt;
}

}  // namespace rules
