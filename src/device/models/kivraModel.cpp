// The kivra device: five keys on channel A only, the scroll speed and the keyboard layout.
#include "device/models/kivraModel.h"

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/keyAssignment.h"
#include "device/presetFile.h"

using namespace std::chrono_literals;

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

QList<int> keyCodes() {
  return arrayKeyCode();
}

QStringList startLabels() {
  return arrayKeyQwertyJis();
}

SettingWrite write(int address, int value, const QString &param) {
  SettingWrite w;
  w.command = recordCommand(address, value);
  w.param = param;
  w.value = value;
  return w;
}

}  // namespace

const DeviceModel &kivraModel() {
  static const DeviceModel model = [] {
    DeviceModel m;
    m.name = QStringLiteral("qv-kivra");
    m.keyNames = &arrayKivraFunction;
    m.keys = &kivraKeys;
    m.params = &kivraParams;
    m.firstChannel = QString();
    m.channelIndex = &channelIndex;
    m.channelValue = &channelValue;
    m.readCommand = &readCommand;
    m.queryWords = {QStringLiteral("version"), QStringLiteral("keyboard")};
    m.queryPause = 100ms;
    // Kept, like the device's own "no answer", while a query goes unanswered.
    m.unanswered = 65535;
    m.pauseAfterRead = 1000ms;
    m.closeAfterRead = true;
    m.keyCodes = &keyCodes;
    m.startLabels = &startLabels;
    m.labelsFor = &threeDigitLabels;
    m.parseReply = &kivra::keyDisplayUpdate;
    m.keyAddresses = &threeDigitKeyAddresses;
    m.addressWidth = 3;
    m.keyCompletion = keyCompletionFor(m.name);
    // Loading a preset writes the keys only: the scroll speed is just kept in the table.
    m.preset = presetFormatFor(m.name);
    m.presetSettingWrite = nullptr;
    return m;
  }();
  return model;
}

namespace kivra {

void keyDisplayUpdate(const QString &text, ReplyContext &context) {
  const QStringList lines = text.split(u'\n');
  for (const QString &line : lines) {
    // A line that is no record (too short, or letters where digits belong) is passed over.
    const std::optional<ReplyRecord> record = readRecord(line, 3);
    if (!record) continue;
    const int a = record->address;
    const int c = a % 100;
    const int v = record->value;

    if (c == 42) {
      context.params[QStringLiteral("wheelVel")] = v == kNotSet ? 0 : v;
      continue;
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

std::optional<SettingWrite> wheelVelocityWrite(const QString &label) {
  if (!arrayWheelSpeed().contains(label)) return std::nullopt;
  // Channel A's scroll speed, the only one kivra has.
  return write(142, label.toInt() - 1, QStringLiteral("wheelVel"));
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

}  // namespace kivra
