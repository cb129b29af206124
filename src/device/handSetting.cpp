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

// Caption colours, opaque ARGB: indigo for the LED condition caption, purple for the channel bar's
// three captions, brown for the jiggler title and the mouse speed note.
constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr QRgb kPurple = 0xFF9C27B0;
constexpr QRgb kBrown = 0xFF795548;
constexpr int kKeyWidth = 140;

}  // namespace

// The initializer list already calls kind.model(), so kind must be declared before parts; the
// redraw callback captures this and reaches dropdowns that buildRightColumn creates later in this
// body.
HandSettingsScreen::HandSettingsScreen(QWidget *view, const HandScreen &kind, const QString &variant,
                                       const QString &port)
    : view(view), kind(kind), parts(view, kind.model().device(), variant, port, [this] { redraw(); }) {
  // The left column's menu has two groups: the firmware update alone, then the macro editor with
  // the all-key clear.
  QWidget *left = parts.leftColumn({{firmwareUpdateEntry(view, parts.settings)},
                                    {macroEditorEntry(view, parts.settings), allKeyClearEntry(parts.settings)}});
  // The right column is built before parts.start, so the dropdowns that redraw() sets without a
  // null check (all but the jiggler) exist before any redraw the start can bring about.
  parts.start(left, buildRightColumn());
}

// Every button made here is kept in keys; redraw hands that list to showCaptions, so a key built
// any other way would never get its caption.
KeyButton *HandSettingsScreen::key(const QString &name, QRgb background, int height) {
  KeyButton *k = keyButton(parts.settings, view, name, background, kKeyWidth, height);
  keys.append(k);
  return k;
}

// The jiggler dropdown exists only once the model's key grid asks for this panel; until then
// jiggler stays null and redraw skips it.
QWidget *HandSettingsScreen::modeJiggler() {
  jiggler = dropdown(this, QStringLiteral("jiggler"), kind.model().jiggler(), &HandSettingsScreen::jigglerUpdate);
  return panelBox(
      kind.jigglerBackground, QSize(140, 100), QMargins(5, 5, 5, 5),
      {titleStrip(parts.texts.text("main2.jiggler", 14, 700, kBrown)), padded(jiggler, QMargins(15, 5, 5, 5))},
      QStringLiteral("jigglerPanel"));
}

QWidget *HandSettingsScreen::buildRightColumn() {
  const HandModel &model = kind.model();
  auto *right = new QWidget;
  right->setObjectName(QStringLiteral("rightColumn"));
  QVBoxLayout *content = columnLayout(right);

  // Each dropdown is bound to the operation it calls on a change, passing its own name and the
  // chosen label.
  led = dropdown(this, QStringLiteral("led"), model.ledStatus(), &HandSettingsScreen::ledUpdate);
  keyboard = dropdown(this, QStringLiteral("keyboard"), arrayKeyboard(), &HandSettingsScreen::keyboardUpdate);
  content->addWidget(
      keyboardLayoutBar(parts.texts, keyboard, {parts.texts.text("main2.ledCondition", 14, 700, kIndigo), led},
                        QStringLiteral("ledBar")),
      0, Qt::AlignLeft);

  // The channel dropdown does not write a setting: its choice goes to the frame's changeChannel.
  channel = dropdown(this, QStringLiteral("channel"), model.channels(), &HandSettingsScreen::changeChannel);
  ledColor = dropdown(this, QStringLiteral("ledColor"), model.ledColors(), &HandSettingsScreen::ledColorUpdate);
  wheelVelocity =
      dropdown(this, QStringLiteral("wheelVelocity"), arrayWheelSpeed(), &HandSettingsScreen::changeWheelVelocity);
  content->addWidget(settingBar(0xFFEFD4F3,
                                {parts.texts.text("main2.channel", 14, 700, kPurple), channel,
                                 parts.texts.text("main2.ledColor", 14, 700, kPurple), ledColor,
                                 parts.texts.text("main2.scrollSpeed", 12, 700, kPurple), wheelVelocity},
                                QStringLiteral("channelBar")),
                     0, Qt::AlignLeft);

  // The device has no mouse speed setting of its own on this screen: the system's is used.
  content->addWidget(settingBar(0xFFE6DEDA, {parts.texts.text("main2.mouseSpeedOS", 14, 700, kBrown)},
                                QStringLiteral("noteBar"), 40, QMargins(10, 10, 0, 10)),
                     0, Qt::AlignLeft);

  // A device for the left hand is the right-hand one mirrored.
  content->addWidget(kind.keyGrid(*this, parts.settings.variant() != QLatin1String("rh")), 0, Qt::AlignLeft);

  // The status line closes the column, under the key grid.
  content->addWidget(parts.common.statusLine(QMargins(25, 15, 0, 10)), 0, Qt::AlignLeft);
  return right;
}

// Each dropdown shows the list entry at the index stored in the parameter table; QList::value
// returns an empty string for an index outside the list.
void HandSettingsScreen::redraw() {
  const HandModel &model = kind.model();
  const SettingsState &state = parts.settings.state();
  const ParamTable &params = state.params;
  const int channelIndex = params.value(QStringLiteral("channel"));

  // A stored value outside a list (a device reporting more than the screen knows) shows no entry.
  led->setValue(model.ledStatus().value(params.value(QStringLiteral("led"))));
  keyboard->setValue(arrayKeyboard().value(params.value(QStringLiteral("keyboard"))));
  channel->setValue(model.channels().value(channelIndex));
  // The LED colour is kept per channel: index 0 reads "ledA" and any other index reads "ledB", so
  // channel 1 shows the colour stored under "ledB".
  const QString colorParam = channelIndex == 0 ? QStringLiteral("ledA") : QStringLiteral("ledB");
  ledColor->setValue(model.ledColors().value(params.value(colorParam)));
  wheelVelocity->setValue(arrayWheelSpeed().value(params.value(QStringLiteral("wheelVel"))));
  if (jiggler) jiggler->setValue(model.jiggler().value(params.value(QStringLiteral("jiggler"))));

  showCaptions(keys, state.keys);
  parts.common.redraw(state);
}

// Only the chosen label matters here; the dropdown's name is dropped.
void HandSettingsScreen::changeChannel(const QString &, const QString &value) {
  parts.settings.changeChannel(value);
}

// Of the write operations, only the LED and jiggler writes use the dropdown's name; the others
// pass just the label and, where needed, the current parameter table.
void HandSettingsScreen::ledUpdate(const QString &name, const QString &label) {
  writeSetting(parts.settings, hand::ledWrite(kind.model(), name, label));
}

void HandSettingsScreen::ledColorUpdate(const QString &, const QString &label) {
  writeSetting(parts.settings, hand::ledColorWrite(kind.model(), parts.settings.state().params, label));
}

void HandSettingsScreen::keyboardUpdate(const QString &, const QString &label) {
  writeSetting(parts.settings, hand::keyboardWrite(label));
}

void HandSettingsScreen::changeWheelVelocity(const QString &, const QString &label) {
  writeSetting(parts.settings, hand::wheelVelocityWrite(parts.settings.state().params, label));
}

void HandSettingsScreen::jigglerUpdate(const QString &name, const QString &label) {
  writeSetting(parts.settings, hand::jigglerWrite(kind.model(), parts.settings.state().params, name, label));
}
