// The lumir settings screen.
#include "device/lumirSetting.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/tables/modelTables.h"
#include "common/widgets/boxes.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/sliderDebounce.h"
#include "common/widgets/tn.h"
#include "device/keyButton.h"
#include "device/lumirLedSlider.h"
#include "device/models/lumirModel.h"

namespace {

// Screen palette: the light tints are panel backgrounds, and the strong colours go to captions,
// keys and slider tracks.
constexpr QRgb kNearBlack = 0xDD000000;
constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr QRgb kSkyBlue = 0xFF03A9F4;
constexpr QRgb kPurple = 0xFF9C27B0;
constexpr QRgb kGreen = 0xFF4CAF50;
constexpr QRgb kBrown = 0xFF795548;
constexpr QRgb kBlueGrey = 0xFF607D8B;
constexpr QRgb kOrange = 0xFFFF9800;
constexpr QRgb kPink = 0xFFE91E63;
constexpr QRgb kRed = 0xFFF44336;
constexpr QRgb kBlue = 0xFF2196F3;
constexpr QRgb kLightRed = 0xFFE57373;
constexpr QRgb kPinkText = 0xFFF06292;
constexpr QRgb kDarkOrange = 0xFFF57C00;
constexpr QRgb kLavender = 0xFFEFD4F3;
constexpr QRgb kPaleBlue = 0xFFBBDEFB;
constexpr QRgb kLightBrown = 0xFFEFEBE9;
constexpr QRgb kLightPink = 0xFFFCE4EC;
constexpr QRgb kLightOrange = 0xFFFFE0B2;

// Builds a QStringList from literal key names, read as Latin-1.
QStringList names(std::initializer_list<const char *> list) {
  QStringList result;
  for (const char *name : list) result.append(QString::fromLatin1(name));
  return result;
}

// The list is taken by value and the reversed copy returned, so the caller's list is untouched;
// {"1".."6"} becomes {"6".."1"}.
QStringList reversed(QStringList list) {
  std::reverse(list.begin(), list.end());
  return list;
}

}  // namespace

// modes is the ModeChannelControls that receives the channel, mode, wheel, sensitivity and stick
// dropdowns' changes for the frame's settings.
LumirView::LumirView(const QString &model, const QString &variant, const QString &port, QWidget *parent)
    : QWidget(parent),
      parts(this, lumirModel(), variant, port, [this] { redraw(); }),
      modes(parts.settings, lumir::controls()) {
  Q_UNUSED(model);
  setObjectName(QStringLiteral("lumirView"));
  // Two menu rows: firmware update with stick adjustment, then macro editor with all-key clear,
  // all at their default widths.
  QWidget *left = parts.leftColumn(
      {{panels::firmwareUpdateEntry(this, parts.settings), panels::stickAdjustmentEntry(this, parts.settings)},
       {panels::macroEditorEntry(this, parts.settings), panels::allKeyClearEntry(parts.settings)}});
  // panelTexts, the text set of the swappable mode panels, goes to start alongside both columns.
  // buildRightColumn has already run as an argument.
  parts.start(left, buildRightColumn(), {&panelTexts});
}

// Every key button is recorded in the given list so showCaptions can reach it. gridKeys holds
// fixed keys; panelKeys holds those rebuilt with each mode panel.
KeyButton *LumirView::key(const QString &name, QRgb background, int width, int height, QList<KeyButton *> &list) {
  KeyButton *k = panels::keyButton(parts.settings, this, name, background, width, height);
  list.append(k);
  return k;
}

// Bound stores the dropdown, the parameter key its value is read from and the address of items.
// redraw uses that address to turn the stored index into an entry.
template <class Owner>
DropdownItem *LumirView::dropdown(Owner *owner, QList<Bound> &list, const QString &name, const QString &param,
                                  const QStringList &items, void (Owner::*change)(const QString &, const QString &)) {
  DropdownItem *d = panels::dropdown(owner, name, items, change);
  list.append({d, param, &items});
  return d;
}

QWidget *LumirView::settingsPanel() {
  QWidget *panel = panels::colouredBox(QStringLiteral("settingsPanel"), kLavender, 5);
  QHBoxLayout *layout = panels::rowLayout(panel);
  layout->setContentsMargins(10, 0, 0, 0);

  auto *choices = new QWidget;
  QVBoxLayout *choicesLayout = panels::columnLayout(choices);
  choicesLayout->setContentsMargins(10, 10, 0, 0);
  auto *channelRow = new QWidget;
  QHBoxLayout *channelLayout = panels::rowLayout(channelRow);
  channelLayout->addWidget(parts.texts.text("main2.channel", 14, 700, kPurple));
  // Channel and mode live in dropdowns, the permanent list, and their changes go to modes rather
  // than the view.
  channelLayout->addWidget(dropdown(&modes, dropdowns, QStringLiteral("channel"), QStringLiteral("channel"),
                                    lumirChannel(), &ModeChannelControls::changeChannel));
  channelLayout->addWidget(parts.texts.text("main2.mode", 14, 700, kPurple));
  channelLayout->addWidget(dropdown(&modes, dropdowns, QStringLiteral("mode"), QStringLiteral("mode"), lumirMode(),
                                    &ModeChannelControls::changeMode));
  choicesLayout->addWidget(channelRow, 0, Qt::AlignLeft);
  auto *wheelRow = new QWidget;
  QHBoxLayout *wheelLayout = panels::rowLayout(wheelRow);
  wheelLayout->addWidget(parts.texts.text("main2.scrollSpeed", 12, 700, kPurple));
  // Named "wheelVelocity" but bound to the "wheelVel" parameter, the key redraw reads.
  wheelLayout->addWidget(dropdown(&modes, dropdowns, QStringLiteral("wheelVelocity"), QStringLiteral("wheelVel"),
                                  arrayWheelSpeed(), &ModeChannelControls::changeWheelVelocity));
  choicesLayout->addWidget(wheelRow, 0, Qt::AlignLeft);
  choicesLayout->addStretch(1);
  layout->addWidget(choices);

  auto *led = new QWidget;
  QVBoxLayout *ledLayout = panels::columnLayout(led);
  ledLayout->setContentsMargins(30, 5, 10, 0);
  ledLayout->addWidget(parts.texts.text("main2.ledColor", 14, 700, kPurple));
  // One slider per colour component. Each uses its parameter name ("ledR", "ledG", "ledB") as its
  // object name, which is the key redraw later reads.
  for (const auto &[name, colour] : {std::pair{"ledR", kRed}, std::pair{"ledG", kGreen}, std::pair{"ledB", kBlue}}) {
    const QString param = QString::fromLatin1(name);
    // Dragging shows the colour at once; the device gets it when the slider is let go.
    auto *slider = new LedSlider(
        colour,
        [this, param](double value) {
          // A drag only updates the state table, rounding 63.5 to 64 for instance, and redraws;
          // nothing reaches the device until release.
          parts.settings.state().params[param] = int(std::lround(value));
          redraw();
        },
        [this, param](double value) { ledColorUpdate(param, value); });
    // redraw reads each slider's parameter through this object name, so the two must stay equal.
    slider->setObjectName(param);
    ledSliders.append(slider);
    ledLayout->addWidget(boxed(slider, QSize(-1, 25)));
  }
  ledLayout->addStretch(1);
  layout->addWidget(led, 1);
  return boxed(panel, QSize(520, 110), QMargins(5, 5, 5, 5));
}

QWidget *LumirView::keyboardPanel() {
  QWidget *panel = panels::colouredBox(QStringLiteral("keyboardPanel"), kPaleBlue, 5);
  QVBoxLayout *layout = panels::columnLayout(panel);
  layout->setContentsMargins(10, 10, 0, 0);

  auto *layoutRow = new QWidget;
  QHBoxLayout *layoutLine = panels::rowLayout(layoutRow);
  layoutLine->addWidget(parts.texts.text("main2.keyboardLayout", 14, 700, kIndigo));
  layoutLine->addWidget(dropdown(this, dropdowns, QStringLiteral("keyboard"), QStringLiteral("keyboard"),
                                 arrayKeyboard(), &LumirView::keyboardUpdate));
  layout->addWidget(layoutRow, 0, Qt::AlignHCenter);

  auto *waitRow = new QWidget;
  QHBoxLayout *waitLine = panels::rowLayout(waitRow);
  waitLine->addWidget(parts.texts.text("main2.releaseTime", 13, 700, kIndigo));
  waitLine->addSpacing(15);
  releaseWait = new QLineEdit;
  releaseWait->setObjectName(QStringLiteral("releaseWait"));
  releaseWait->setFixedWidth(60);
  releaseWait->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  releaseWait->setFont(tnFont(14, 400));
  releaseWait->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none;"
                                            " border-bottom: 1px solid %1; color: %1; }")
                                 .arg(cssColor(kNearBlack)));
  // The field is the state's text: what the user types stays until a channel read replaces it.
  connect(releaseWait, &QLineEdit::textEdited, this, [this](const QString &typed) {
    // The text is stored before the write is attempted, so even rejected input stays in the field.
    parts.settings.state().releaseWait = typed;
    changeReleaseWait(typed);
  });
  waitLine->addWidget(releaseWait, 0, Qt::AlignVCenter);
  layout->addSpacing(10);
  layout->addWidget(waitRow, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return boxed(panel, QSize(280, 110), QMargins(5, 5, 5, 5));
}

QWidget *LumirView::keyLine(const QStringList &keyNames, QRgb colour, int height, bool across) {
  auto *line = new QWidget;
  // A row lays its keys across; a column stacks them and gets a trailing stretch so they stay at
  // the top.
  QBoxLayout *layout = across ? static_cast<QBoxLayout *>(panels::rowLayout(line)) : panels::columnLayout(line);
  // Every keyLine key is 140 wide and goes into gridKeys, which survives mode panel swaps.
  for (const QString &name : keyNames) layout->addWidget(key(name, colour, 140, height, gridKeys));
  if (!across) layout->addStretch(1);
  return line;
}

QWidget *LumirView::sideRow() {
  // Any variant other than "std" counts as flipped.
  const bool flip = parts.settings.variant() != QLatin1String("std");
  auto *side = new QWidget;
  QHBoxLayout *layout = panels::rowLayout(side);
  panelsHolder = new QWidget;
  panelsHolder->setObjectName(QStringLiteral("modePanels"));
  // The holder's row layout is where showPanels adds each mode's panels, so sideRow must run
  // before the first showPanels.
  panels::rowLayout(panelsHolder);

  // Gamepad keys grow from 35 to 40 high when flipped; the other side columns stay at 35.
  QWidget *gamepad = keyLine(names({"P2", "A", "B", "X", "Y"}), kSkyBlue, flip ? 40 : 35, false);
  QWidget *upDown = keyLine(names({"Up1", "Down1", "Up2", "Down2", "Up3", "Down3"}), kPurple, 35, false);
  QWidget *doubled = keyLine(names({"P3", "AA", "BB", "XX", "YY"}), kGreen, 35, false);
  QWidget *zKeys = keyLine(names({"Z1", "Z2", "Z3", "Z4"}), kBrown, 35, false);
  // Held the other way round, the device has its side keys in the mirrored order; the mode and
  // sensitivity panels keep theirs.
  const QList<QWidget *> order = flip ? QList<QWidget *>{zKeys, doubled, upDown, panelsHolder, gamepad}
                                      : QList<QWidget *>{gamepad, panelsHolder, upDown, doubled, zKeys};
  // All side parts are top-aligned because their columns differ in height.
  for (QWidget *part : order) layout->addWidget(part, 0, Qt::AlignTop);
  return side;
}

QWidget *LumirView::buildRightColumn() {
  auto *right = new QWidget;
  right->setObjectName(QStringLiteral("rightColumn"));
  QVBoxLayout *layout = panels::columnLayout(right);

  auto *top = new QWidget;
  QHBoxLayout *topLayout = panels::rowLayout(top);
  topLayout->addWidget(settingsPanel(), 0, Qt::AlignTop);
  topLayout->addWidget(keyboardPanel(), 0, Qt::AlignTop);
  layout->addWidget(top, 0, Qt::AlignLeft);

  // With "flip" the device is held the other way round: every row runs from its last key back.
  const bool flip = parts.settings.variant() != QLatin1String("std");
  // Numbered keys are 40 high when flipped and 35 otherwise.
  const int height = flip ? 40 : 35;
  // 22 numbered keys in rows of 6, 5, 5 and 6.
  const QList<QStringList> numbered{names({"1", "2", "3", "4", "5", "6"}), names({"7", "8", "9", "10", "11"}),
                                    names({"12", "13", "14", "15", "16"}), names({"17", "18", "19", "20", "21", "22"})};
  for (const QStringList &keys : numbered)
    layout->addWidget(keyLine(flip ? reversed(keys) : keys, kIndigo, height, true), 0, Qt::AlignLeft);
  layout->addWidget(sideRow(), 0, Qt::AlignLeft);
  const QStringList yKeys = names({"Y1", "Y2", "Y3", "Y4"});
  // The Y keys reverse with the variant like the numbered rows, but keep the height of 35.
  layout->addWidget(keyLine(flip ? reversed(yKeys) : yKeys, kBlueGrey, 35, true), 0, Qt::AlignLeft);

  layout->addWidget(parts.common.statusLine(QMargins(10, 5, 0, 10)), 0, Qt::AlignLeft);
  return right;
}

QWidget *LumirView::keyStack(const QStringList &keyNames, QRgb colour, int width, int height) {
  auto *stack = new QWidget;
  QVBoxLayout *layout = panels::columnLayout(stack);
  // Stack keys go into panelKeys, which showPanels empties before each rebuild.
  for (const QString &name : keyNames) layout->addWidget(key(name, colour, width, height, panelKeys));
  return stack;
}

// The parameter doubles as the dropdown's name; changes go to modes' changeSense.
QWidget *LumirView::captionedSense(const QString &caption, const QString &param, QRgb colour) {
  return panels::axisRow(
      caption, colour,
      dropdown(&modes, panelDropdowns, param, param, arraySensitivity(), &ModeChannelControls::changeSense));
}

// Game mode adds Fwd2 above Fwd, so its six keys are 35 high against work mode's five at 40.
QWidget *LumirView::modeGame() {
  return keyStack(names({"P1", "Fwd2", "Fwd", "Left", "Bwd", "Right"}), kOrange, 150, 35);
}

QWidget *LumirView::modeWork() {
  return keyStack(names({"P1", "Fwd", "Left", "Bwd", "Right"}), kOrange, 150, 40);
}

QWidget *LumirView::modeMouse() {
  // The debounced report may come after the screen has gone.
  SliderDebounce *slider = mouseSpeed.make(parts.settings.state().params.value(QStringLiteral("mouseVel")),
                                           [self = QPointer<LumirView>(this)](double value) {
                                             // Once the screen is destroyed the QPointer is null
                                             // and the report is dropped.
                                             if (self) self->modes.changeMouseVelocity(value);
                                           });
  return panels::titledPanelBox(panelTexts, kLightBrown, QSize(140, 200), QMargins(5, 5, 5, 5), "main2.mouseSpeed",
                                kBrown, {slider, key(QStringLiteral("P1"), kBrown, 130, 35, panelKeys)});
}

QWidget *LumirView::modePad() {
  // Named "stick" but bound to the "stickMode" parameter.
  DropdownItem *stick = dropdown(&modes, panelDropdowns, QStringLiteral("stick"), QStringLiteral("stickMode"),
                                 lumirStickEmulate(), &ModeChannelControls::changeStick);
  auto *gap = new QWidget;
  gap->setFixedHeight(15);
  return panels::titledPanelBox(
      panelTexts, kLightPink, QSize(150, 220), QMargins(5, 5, 5, 5), "main2.stickEmulation", kPinkText,
      {stick, gap, key(QStringLiteral("P1"), kPink, 140, 35, panelKeys), panels::stickPicture(QSize(120, 75))});
}

QWidget *LumirView::senseGame() {
  QWidget *box = panels::colouredBox(QStringLiteral("panel"), kLightOrange, 5);
  QVBoxLayout *layout = panels::columnLayout(box);
  layout->addWidget(panels::titleStrip(
      panelTexts.text("main2.sensitivity", 14, 700, kDarkOrange, QStringLiteral("Fwd2 ")), 25, QMargins()));
  // Fwd2 has its own sensitivity list and its own change method, unlike the four direction
  // dropdowns.
  DropdownItem *fwd2 = dropdown(&modes, panelDropdowns, QStringLiteral("senseFwd2"), QStringLiteral("senseFwd2"),
                                arrayFwd2Sensitivity(), &ModeChannelControls::changeFwd2Sense);
  // Rows of 30.5 and 33.5: the halves go to alternate rows.
  layout->addWidget(boxed(fwd2, QSize(-1, 31), QMargins(10, 0, 0, 0)), 0, Qt::AlignLeft);
  layout->addWidget(panels::titleStrip(panelTexts.text("main2.sensitivity", 14, 700, kDarkOrange), 32, QMargins(),
                                       QMargins(10, 10, 0, 0)));
  const QStringList senses = names({"senseFwd", "senseLeft", "senseBwd", "senseRight"});
  for (qsizetype i = 0; i < senses.size(); ++i) {
    DropdownItem *d =
        dropdown(&modes, panelDropdowns, senses[i], senses[i], arraySensitivity(), &ModeChannelControls::changeSense);
    // Heights alternate 33 and 34. A 6 gap follows every row except the last.
    layout->addWidget(boxed(d, QSize(-1, i % 2 == 0 ? 33 : 34), QMargins(10, 0, 0, i + 1 < senses.size() ? 6 : 0)), 0,
                      Qt::AlignLeft);
  }
  layout->addStretch(1);
  return boxed(box, QSize(126, 250), QMargins(5, 3, 5, 5));
}

QWidget *LumirView::senseWork() {
  QList<QWidget *> rows;
  const QStringList senses = names({"senseFwd", "senseLeft", "senseBwd", "senseRight"});
  for (qsizetype i = 0; i < senses.size(); ++i) {
    DropdownItem *d =
        dropdown(&modes, panelDropdowns, senses[i], senses[i], arraySensitivity(), &ModeChannelControls::changeSense);
    // Rows of 37.5: the halves alternate so four rows add up to 150.
    rows.append(boxed(d, QSize(-1, i % 2 == 0 ? 38 : 37), QMargins(0, 0, 0, i + 1 < senses.size() ? 6 : 0)));
  }
  return panels::titledPanelBox(panelTexts, kLightOrange, QSize(126, 210), QMargins(5, 20, 5, 5), "main2.sensitivity",
                                kDarkOrange, rows);
}

QWidget *LumirView::senseMouse() {
  // In mouse mode X is read from "senseLeft" and Y from "senseFwd"; the pad panel maps its axes
  // differently.
  return panels::titledPanelBox(panelTexts, kLightBrown, QSize(138, 200), QMargins(5, 5, 5, 5), "main2.sensitivity",
                                kBrown,
                                {captionedSense(QStringLiteral("X"), QStringLiteral("senseLeft"), kBrown),
                                 captionedSense(QStringLiteral("Y"), QStringLiteral("senseFwd"), kBrown)});
}

QWidget *LumirView::sensePad() {
  return panels::titledPanelBox(panelTexts, kLightPink, QSize(125, 200), QMargins(5, 5, 5, 5), "main2.sensitivity",
                                kPinkText,
                                {captionedSense(QStringLiteral("X "), QStringLiteral("senseFwd"), kPinkText),
                                 captionedSense(QStringLiteral("Y "), QStringLiteral("senseLeft"), kPinkText),
                                 captionedSense(QStringLiteral("Z "), QStringLiteral("senseBwd"), kPinkText),
                                 captionedSense(QStringLiteral("Rz"), QStringLiteral("senseRight"), kPinkText)});
}

// The previous panel widget is retired, and every list pointing into it is emptied so redraw never
// touches its widgets. Then the chosen pair of panels is built.
void LumirView::showPanels(Panels chosen) {
  // Null on the first call, so nothing is retired then.
  if (shownPanelWidget) panels::retire(panelsHolder, shownPanelWidget);
  panelKeys.clear();
  panelDropdowns.clear();
  panelTexts.clear();
  // Clearing mouseSpeed drops the old slider before modeMouse may make a new one.
  mouseSpeed.clear();

  shownPanelWidget = new QWidget;
  QHBoxLayout *layout = panels::rowLayout(shownPanelWidget);
  switch (chosen) {
    case Panels::Game:
      layout->addWidget(modeGame(), 0, Qt::AlignTop);
      layout->addWidget(senseGame(), 0, Qt::AlignTop);
      break;
    case Panels::Work:
      layout->addWidget(modeWork(), 0, Qt::AlignTop);
      layout->addWidget(senseWork(), 0, Qt::AlignTop);
      break;
    case Panels::Mouse:
      layout->addWidget(modeMouse(), 0, Qt::AlignTop);
      layout->addWidget(senseMouse(), 0, Qt::AlignTop);
      break;
    case Panels::Pad:
      layout->addWidget(modePad(), 0, Qt::AlignTop);
      layout->addWidget(sensePad(), 0, Qt::AlignTop);
      break;
  }
  panelsHolder->layout()->addWidget(shownPanelWidget);
  // Recording the pair lets redraw rebuild only when the mode actually changes.
  shownPanels = chosen;
}

void LumirView::redraw() {
  const SettingsState &state = parts.settings.state();
  const ParamTable &params = state.params;
  // Mode 1 selects Work, 2 Mouse and 3 Pad; every other value, 0 or 255 alike, selects Game.
  const int modeValue = params.value(QStringLiteral("mode"));
  const Panels chosen = modeValue == 1   ? Panels::Work
                        : modeValue == 2 ? Panels::Mouse
                        : modeValue == 3 ? Panels::Pad
                                         : Panels::Game;
  // Rebuilding before the dropdown loops means panelDropdowns already holds the new panel's
  // dropdowns when they are filled.
  if (shownPanels != chosen) showPanels(chosen);

  // A stored value outside a list (such as 255 for a mode) shows no entry.
  for (const Bound &b : std::as_const(dropdowns)) b.dropdown->setValue(b.items->value(params.value(b.param)));
  for (const Bound &b : std::as_const(panelDropdowns)) b.dropdown->setValue(b.items->value(params.value(b.param)));
  // A slider being dragged is where the table already is.
  for (LedSlider *slider : std::as_const(ledSliders))
    if (!slider->isSliderDown()) slider->showComponent(params.value(slider->objectName()));
  mouseSpeed.follow(params.value(QStringLiteral("mouseVel")));
  // setText would move the cursor to the end while the user types, so the field is written only
  // when its text differs.
  if (releaseWait->text() != state.releaseWait) releaseWait->setText(state.releaseWait);

  // Both key lists are refilled: the fixed grid and the keys of the panel currently shown.
  panels::showCaptions(gridKeys, state.keys);
  panels::showCaptions(panelKeys, state.keys);
  parts.common.redraw(state);
}

void LumirView::ledColorUpdate(const QString &name, double value) {
  // The builder gets the full parameter table together with the changed component's name and
  // value.
  panels::writeSetting(parts.settings, lumir::ledColorWrite(parts.settings.state().params, name, value));
}

void LumirView::changeReleaseWait(const QString &text) {
  // The result carries either a write or a message id to show instead.
  lumir::ReleaseWaitInput input = lumir::releaseWaitWrite(text);
  if (!input.write) {
    // With no write, the translated message is shown and the typed text stays in the field and the
    // state.
    parts.settings.textUpdate(qtTrId(input.message.constData()));
    return;
  }
  panels::writeSetting(parts.settings, std::move(input.write));
}

void LumirView::keyboardUpdate(const QString &, const QString &label) {
  // The dropdown's name is ignored; only the label is converted into the write.
  panels::writeSetting(parts.settings, lumir::keyboardWrite(label));
}

void LumirView::showEvent(QShowEvent *event) {
  // The base class handles the event first, then parts is told the screen is visible.
  QWidget::showEvent(event);
  parts.shown();
}
