// The per-model key sets of the numeric-pad, gamepad and macro pickers.
#include "input/pickerKeys.h"

#include "common/tables/modelTables.h"

namespace {

constexpr QRgb kBlueGrey80 = 0xCC607D8B;
constexpr QRgb kBlueGrey = 0xFF607D8B;
constexpr QRgb kDeepOrange = 0xFFFF5722;
constexpr QRgb kTeal = 0xFF009688;
constexpr QRgb kCyan = 0xFF00BCD4;
constexpr QRgb kBrown = 0xFF795548;
constexpr QRgb kDeepPurple80 = 0xCC673AB7;

// Every key in these rows shares this height. Only the width and colour vary.
constexpr qreal kRowHeight = 30;

PickerKey key(const QString &label, QRgb colour, qreal width) {
  return {label, colour, width, kRowHeight};
}

QList<PickerKey> channelRow() {
  return {key(QStringLiteral("Channel"), kBlueGrey80, 80), key(QStringLiteral("Channel-Alt"), kBlueGrey80, 100)};
}

QList<PickerKey> channelSteps() {
  QList<PickerKey> row{key(QStringLiteral("Ch-"), kDeepOrange, 60), key(QStringLiteral("Ch+"), kDeepOrange, 60)};
  // The row holds Ch- and Ch+ followed by Ch1 to Ch10: 12 keys, each 60 px wide.
  for (int n = 1; n <= 10; ++n) row.append(key(QStringLiteral("Ch%1").arg(n), kBlueGrey, 60));
  return row;
}

QList<PickerKey> alternateChannels() {
  QList<PickerKey> row;
  // Ch1-Alt is narrower (68 px) than the other nine (80 px).
  for (int n = 1; n <= 10; ++n) row.append(key(QStringLiteral("Ch%1-Alt").arg(n), kTeal, n == 1 ? 68 : 80));
  return row;
}

// The functions row, from its labels: each kind of function has its own size and colour.
QList<PickerKey> functionRow(const QStringList &labels) {
  QList<PickerKey> row;
  for (const QString &label : labels) {
    // The label decides the key's look. Any label starting with "Wheel", such as "Wheel2", is
    // brown and 100 px. "Sleep" is 70 px. Everything else is cyan and 100 px.
    if (label.startsWith(QStringLiteral("Wheel")))
      row.append(key(label, kBrown, 100));
    else if (label == QStringLiteral("Sleep"))
      row.append(key(label, kDeepPurple80, 70));
    else
      row.append(key(label, kCyan, 100));
  }
  return row;
}

const QStringList kModes{QStringLiteral("Mode-Game"), QStringLiteral("Mode-Work"), QStringLiteral("Mode-Mouse"),
                         QStringLiteral("Mode-Pad")};
const QStringList kBallScroll{QStringLiteral("BallScroll"), QStringLiteral("BallScroll-Alt")};

}  // namespace

bool hasDeviceControl(const QString &model) {
  // The comparison is case-insensitive because the model name is lowered first.
  return model.toLower() != QStringLiteral("qv-kivra");
}

QList<QList<PickerKey>> deviceControlRows(const QString &model) {
  const QString name = model.toLower();
  const QString wheel2 = QStringLiteral("Wheel2");
  const QString wheel3 = QStringLiteral("Wheel3");
  const QString sleep = QStringLiteral("Sleep");
  // Each known model gets a channel row followed by a functions row built from its own label list.
  // qv-lumir instead gets two channel rows in front of its functions row.
  if (name == QStringLiteral("qv-orlen")) return {channelRow(), functionRow(kModes + QStringList{sleep})};
  if (name == QStringLiteral("qv-fenmor")) return {channelRow(), functionRow(kModes + QStringList{wheel2, sleep})};
  if (name == QStringLiteral("qv-pardel"))
    return {channelRow(), functionRow(kBallScroll + QStringList{wheel2, wheel3, sleep})};
  if (name == QStringLiteral("qv-wexan")) return {channelRow(), functionRow(kBallScroll + QStringList{wheel2, sleep})};
  if (name == QStringLiteral("qv-lumir"))
    return {channelSteps(), alternateChannels(), functionRow(kModes + QStringList{wheel2, wheel3, sleep})};
  // An unknown model gets no device-control rows at all.
  return {};
}

bool hasStickEmulation(const QString &model) {
  return model.toLower() != QStringLiteral("qv-kivra");
}

QList<int> macroSlotTable(const QString &model) {
  // The tables themselves know orlen has no macros.
  const QList<int> *table = macroAddressFor(model.toLower());
  // A model without a table gets an empty list, which leads to no macro buttons.
  return table ? *table : QList<int>();
}

QList<QList<int>> macroButtonRows(qsizetype slotCount) {
  QList<QList<int>> rows;
  // The count is a ceiling division by ten. For example, 25 slots give (25+9)/10 = 3 rows: 1–10,
  // 11–20 and 21–25. Zero or negative counts give no rows.
  const qsizetype count = (qMax<qsizetype>(slotCount, 0) + 9) / 10;
  for (qsizetype r = 0; r < count; ++r) {
    QList<int> row;
    // Numbering starts at 1. The last row stops at slotCount instead of running to a full ten.
    for (qsizetype number = 10 * r + 1; number <= qMin(10 * r + 10, slotCount); ++number) row.append(int(number));
    rows.append(row);
  }
  return rows;
}
