// The settings screen shared by pardel and wexan.
#include "device/handSetting.h"

#include <QVBoxLayout>

#include "common/tables/modelTables.h"
#include "common/widgets/boxes.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/tn.h"
#include "device/keyButton.h"

using namespace panels;

namespace {

constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr QRgb kPurple = 0xFF9C27B0;
constexpr QRgb kBrown = 0xFF795548;
constexpr int kKeyWidth = 140;

}  // namespace

HandView::HandView(const HandScreen &kind, const QString &variant, const QString &port, QWidget *parent)
    : SettingsView(kind.model().device(), variant, port, parent, [this] { redraw(); }), kind(kind) {
  QWidget *left = leftColumn(
      {{firmwareUpdateEntry(this, settings)}, {macroEditorEntry(this, settings), allKeyClearEntry(settings)}});
  start(left, buildRightColumn());
}

KeyButton *HandView::key(const QString &name, QRgb background, int height) {
  KeyButton *k = keyButton(settings, this, name, background, kKeyWidth, height);
  keys.append(k);
  return k;
}

QWidget *HandView::modeJiggler() {
  jiggler = dropdown(this, QStringLiteral("jiggler"), kind.model().jiggler(), &HandView::jigglerUpdate);
  return panelBox(kind.jigglerBackground, QSize(140, 100), QMargins(5, 5, 5, 5),
                  {titleStrip(texts.text("main2.jiggler", 14, 700, kBrown)), padded(jiggler, QMargins(15, 5, 5, 5))},
                  QStringLiteral("jigglerPanel"));
}

QWidget *HandView::buildRightColumn() {
  const HandModel &model = kind.model();
  auto *right = new QWidget;
  right->setObjectName(QStringLiteral("rightColumn"));
  QVBoxLayout *content = columnLayout(right);

  led = dropdown(this, QStringLiteral("led"), model.ledStatus(), &HandView::ledUpdate);
  keyboard = dropdown(this, QStringLiteral("keyboard"), arrayKeyboard(), &HandView::keyboardUpdate);
  content->addWidget(keyboardLayoutBar(texts, keyboard, {texts.text("main2.ledCondition", 14, 700, kIndigo), led},
                                       QStringLiteral("ledBar")),
                     0, Qt::AlignLeft);

  channel = dropdown(this, QStringLiteral("channel"), model.channels(), &HandView::changeChannel);
  ledColor = dropdown(this, QStringLiteral("ledColor"), model.ledColors(), &HandView::ledColorUpdate);
  wheelVelocity = dropdown(this, QStringLiteral("wheelVelocity"), arrayWheelSpeed(), &HandView::changeWheelVelocity);
  content->addWidget(settingBar(0xFFEFD4F3,
                                {texts.text("main2.channel", 14, 700, kPurple), channel,
                                 texts.text("main2.ledColor", 14, 700, kPurple), ledColor,
                                 texts.text("main2.scrollSpeed", 12, 700, kPurple), wheelVelocity},
                                QStringLiteral("channelBar")),
                     0, Qt::AlignLeft);

  // The device has no mouse speed setting of its own on this screen: the system's is used.
  content->addWidget(settingBar(0xFFE6DEDA, {texts.text("main2.mouseSpeedOS", 14, 700, kBrown)},
                                QStringLiteral("noteBar"), 40, QMargins(10, 10, 0, 10)),
                     0, Qt::AlignLeft);

  // A device for the left hand is the right-hand one mirrored.
  content->addWidget(kind.keyGrid(*this, variantName != QLatin1String("rh")), 0, Qt::AlignLeft);

  content->addWidget(common.statusLine(QMargins(25, 15, 0, 10)), 0, Qt::AlignLeft);
  return right;
}

void HandView::redraw() {
  const HandModel &model = kind.model();
  const SettingsState &state = settings.state();
  const ParamTable &params = state.params;
  const int channelIndex = params.value(QStringLiteral("channel"));

  // A stored value outside a list (a device reporting more than the screen knows) shows no entry.
  led->setValue(model.ledStatus().value(params.value(QStringLiteral("led"))));
  keyboard->setValue(arrayKeyboard().value(params.value(QStringLiteral("keyboard"))));
  channel->setValue(model.channels().value(channelIndex));
  const QString colorParam = channelIndex == 0 ? QStringLiteral("ledA") : QStringLiteral("ledB");
  ledColor->setValue(model.ledColors().value(params.value(colorParam)));
  wheelVelocity->setValue(arrayWheelSpeed().value(params.value(QStringLiteral("wheelVel"))));
  if (jiggler) jiggler->setValue(model.jiggler().value(params.value(QStringLiteral("jiggler"))));

  showCaptions(keys, state.keys);
  common.redraw(state);
}

void HandView::changeChannel(const QString &, const QString &value) {
  settings.changeChannel(value);
}

void HandView::ledUpdate(const QString &name, const QString &label) {
  writeSetting(settings, hand::ledWrite(kind.model(), name, label));
}

void HandView::ledColorUpdate(const QString &, const QString &label) {
  writeSetting(settings, hand::ledColorWrite(kind.model(), settings.state().params, label));
}

void HandView::keyboardUpdate(const QString &, const QString &label) {
  writeSetting(settings, hand::keyboardWrite(label));
}

void HandView::changeWheelVelocity(const QString &, const QString &label) {
  writeSetting(settings, hand::wheelVelocityWrite(settings.state().params, label));
}

void HandView::jigglerUpdate(const QString &name, const QString &label) {
  writeSetting(settings, hand::jigglerWrite(kind.model(), settings.state().params, name, label));
}

void HandView::changeMouseVelocity(double value) {
  writeSetting(settings, hand::mouseVelocityWrite(settings.state().params, value));
}
