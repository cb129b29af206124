// What the device description suites share.
#include "modelFixture.h"

#include <QTest>

#include "device/models/fenmorModel.h"
#include "device/models/kivraModel.h"
#include "device/models/lumirModel.h"
#include "device/models/orlenModel.h"
#include "device/models/pardelModel.h"
#include "device/models/wexanModel.h"

namespace modeltest {

const DeviceModel &modelNamed(const QString &name) {
  for (const DeviceModel &(*model)() : {orlenModel, kivraModel, fenmorModel, pardelModel, wexanModel, lumirModel})
    if (model().name == name) return model();
  qFatal("no device model %s", qPrintable(name));
}

ReplyTables::ReplyTables(const DeviceModel &model, const QStringList &labels) : model(model), labels(labels) {
  for (const QString &name : model.keyNames()) keys.insert(name, QString());
  for (const auto &[name, value] : model.params()) params.insert(name, kUntouched);
}

void ReplyTables::read(const QStringList &chunks) {
  ReplyJoiner joiner;
  const QList<int> codes = model.keyCodes();
  ReplyContext context{params, model.keyNames(), codes, labels,
                       [this](const QString &name, const QString &label, int layer) {
                         keys[name] = mergeKeyDisplay(keys.value(name), name, label, layer);
                       }};
  for (const QString &chunk : chunks) {
    const QString lines = joiner.take(chunk);
    if (!lines.isEmpty()) model.parseReply(lines, context);
  }
  const QString last = joiner.rest();
  if (!last.isEmpty()) model.parseReply(last, context);
}

void ReplyTables::expectOnly(const QVariantMap &expectedParams, const QVariantMap &expectedKeys) const {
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
    QTest::qVerify(!w, "!w", "", __FILE__, __LINE__);
    return false;
  }
  if (!QTest::qVerify(w.has_value(), "w", "", __FILE__, __LINE__)) return false;
  return QTest::qCompare(w->command, command, "w->command", "command", __FILE__, __LINE__) &&
         QTest::qCompare(w->param, param, "w->param", "param", __FILE__, __LINE__) &&
         QTest::qCompare(w->value, value, "w->value", "value", __FILE__, __LINE__);
}

}  // namespace modeltest
