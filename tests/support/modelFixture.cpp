// What the device description suites share.
#include "modelFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QWidget>

#include "device/models/fenmorModel.h"
#include "device/models/kivraModel.h"
#include "device/models/lumirModel.h"
#include "device/models/orlenModel.h"
#include "device/models/pardelModel.h"
#include "device/models/wexanModel.h"
#include "device/settingsFrame.h"
#include "qvtest.h"
#include "simControl.h"

namespace modeltest {

// Each model accessor is tried in turn. An unknown name aborts the whole test process through
// qFatal rather than failing one case.
const DeviceModel &modelNamed(const QString &name) {
  for (const DeviceModel &(*model)() : {orlenModel, kivraModel, fenmorModel, pardelModel, wexanModel, lumirModel})
    if (model().name == name) return model();
  qFatal("no device model %s", qPrintable(name));
}

ReplyTables::ReplyTables(const DeviceModel &model, const QStringList &labels) : model(model), labels(labels) {
  // Keys start empty and parameters start at kUntouched, so expectOnly can tell a value a reply
  // set from one it never touched.
  for (const QString &name : model.keyNames()) keys.insert(name, QString());
  for (const auto &[name, value] : model.params()) params.insert(name, kUntouched);
}

namespace {

// The channel read of a settings screen on a simulated device of the model that answers the read
// command with the chunks, each sent well after the one before (the read listens from 100 ms on, so
// every piece reaches it on its own). The model's program-wide tables are as before afterwards;
// the read's tables are given back.
std::pair<KeyTable, ParamTable> readThroughFrame(const DeviceModel &model, const QStringList &chunks, int keyboard,
                                                 const KeyTable &keys, const ParamTable &params) {
  // The simulated device is configured under this path, and the settings frame below opens the
  // same path.
  const QString port = QStringLiteral("/dev/ttyACM0");
  // The channel the tables hold is the one read; a value no channel has reads the first.
  const int channel = params.value(QStringLiteral("channel"));
  QString label = model.channelValue(channel);
  // A channel value that is not the index of its own label is not a real channel, so the first
  // channel is read instead.
  if (model.channelIndex(label) != channel) label = model.firstChannel;
  const QString command = model.readCommand(model.channelIndex(label));
  QJsonArray cuts;
  qsizetype at = 0;
  // The cuts are running offsets of each chunk's end, the last left out. Chunks "ab", "cde" and
  // "f" give cuts [2, 5], so the joined reply goes out in those three pieces.
  for (qsizetype i = 0; i + 1 < chunks.size(); ++i) cuts.append(int(at += chunks.at(i).size()));
  const QJsonObject faults{{"replies", QJsonObject{{command, chunks.join(QString())}}},
                           {"split", QJsonObject{{command, QJsonObject{{"at", cuts}, {"gapMs", 150}}}}}};
  sim::configure(QJsonArray{sim::device(port, model.name, 45, 0, {{"keyboard", keyboard}, {"faults", faults}})});

  // The model's tables are shared by the whole program. They are saved here, overwritten with the
  // case's values for the read, and written back afterwards, so later cases see them as they were.
  const KeyTable keptKeys = model.keys();
  const ParamTable keptParams = model.params();
  // The writes go entry by entry, so a name missing from the case's tables keeps its program-wide
  // value during the read.
  for (const auto &[name, entry] : keys) model.keys()[name] = entry;
  for (const auto &[name, value] : params) model.params()[name] = value;
  QWidget screen;
  SettingsFrame frame(model, QStringLiteral("std"), port, &screen, [] {});
  // If the channel change has not finished within 20 s, the process aborts through await.
  qvtest::await(frame.changeChannel(label), 20000);
  // The tables are copied before the saved values are written back over them.
  std::pair<KeyTable, ParamTable> read{model.keys(), model.params()};
  for (const auto &[name, entry] : keptKeys) model.keys()[name] = entry;
  for (const auto &[name, value] : keptParams) model.params()[name] = value;
  sim::reset();
  // What the queries stored is the device's, not the reply's.
  for (const QString &word : model.queryWords + QStringList{QStringLiteral("channel")})
    read.second[word] = params.value(word);
  return read;
}

}  // namespace

// A single chunk skips the simulated device and the frame entirely.
void ReplyTables::read(const QStringList &chunks) {
  if (chunks.size() == 1) {
    const QList<int> codes = model.keyCodes();
    ReplyContext context{params, model.keyNames(), codes, labels,
                         [this](const QString &name, const QString &label, int layer) {
                           keys[name] = mergeKeyDisplay(keys.value(name), name, label, layer);
                         }};
    model.parseReply(chunks.first(), context);
    return;
  }
  int keyboard = -1;
  // Layouts 0 to 3 are tried in order and the first whose labels equal the case's wins; with no
  // match, QVERIFY2 fails the case and returns before any read.
  for (int k = 0; k < 4 && keyboard < 0; ++k)
    if (model.labelsFor(k, {}) == labels) keyboard = k;
  QVERIFY2(keyboard >= 0, "the labels are none of the model's layouts");
  std::tie(keys, params) = readThroughFrame(model, chunks, keyboard, keys, params);
}

void ReplyTables::expectOnly(const QVariantMap &expectedParams, const QVariantMap &expectedKeys) const {
  // Only names present in the tables are checked, so an expected name the model lacks is never
  // looked at. A name not expected must still hold kUntouched or the empty text.
  for (const auto &[name, value] : params) QCOMPARE(value, expectedParams.value(name, kUntouched).toInt());
  for (const auto &[name, entry] : keys) QCOMPARE(entry, expectedKeys.value(name, QString()).toString());
}

std::optional<SettingWrite> modeControlWrite(const rules::ModeControls &controls, const QString &control,
                                             const ParamTable &params, const QString &name, const QString &chosen) {
  if (control == u"mode") return rules::modeWrite(controls, params, chosen);
  if (control == u"sense") return rules::senseWrite(controls, params, name, chosen);
  if (control == u"fwd2") return rules::fwd2SenseWrite(controls, params, name, chosen);
  if (control == u"stick") return rules::stickWrite(controls, params, chosen);
  if (control == u"wheel") return rules::wheelVelocityWrite(controls, params, chosen);
  if (control == u"mouse") return rules::mouseVelocityWrite(controls, params, chosen.toDouble());
  if (control == u"rotation") return rules::rotationWrite(controls, params, chosen == u"on");
  return std::nullopt;
}

bool writeAsRow(const std::optional<SettingWrite> &w, const QString &command, const QString &param, int value) {
  if (command.isEmpty()) {
    // The QTest functions are called directly rather than through the macros, because the macros
    // return from this function. Calling them this way lets it return false to the caller instead.
    QTest::qVerify(!w, "!w", "", __FILE__, __LINE__);
    return false;
  }
  if (!QTest::qVerify(w.has_value(), "w", "", __FILE__, __LINE__)) return false;
  // The && chain stops at the first mismatch, so only the first difference is reported.
  return QTest::qCompare(w->command, command, "w->command", "command", __FILE__, __LINE__) &&
         QTest::qCompare(w->param, param, "w->param", "param", __FILE__, __LINE__) &&
         QTest::qCompare(w->value, value, "w->value", "value", __FILE__, __LINE__);
}

}  // namespace modeltest
