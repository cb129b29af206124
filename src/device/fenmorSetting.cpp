// The fenmor settings screen.
#include "device/fenmorSetting.h"

#include <QVBoxLayout>
#include <algorithm>

#include "common/tables/modelTables.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/sliderDebounce.h"
#include "common/widgets/tn.h"
#include "device/keyButton.h"
#include "device/models/fenmorModel.h"

using namespace panels;

namespace {

constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr QRgb kPurple = 0xFF9C27B0;
constexpr QRgb kOrange = 0xFFFF9800;
constexpr QRgb kSenseTitle = 0xFFF57C00;
constexpr QRgb kSenseBackground = 0xFFFFE0B2;
constexpr QRgb kBrown = 0xFF795548;
constexpr QRgb kMouseBackground = 0xFFEFEBE9;
constexpr QRgb kPink = 0xFFF06292;
constexpr QRgb kPadBackground = 0xFFFCE4EC;
constexpr QRgb kRotationText = 0x8A000000;
constexpr int kNotSet = 255;
// Firmware from this version on has "Up2", "Down2" and "Fwd2" and the Game mode's Fwd2 sensitivity.
constexpr int kSecondKeysVersion = 38;

QString param(const char *name) {
  return QString::fromLatin1(name);
}

// The entry of the list at the parameter's value; none for a value outside the list.
std::function<QString(const ParamTable &)> entryAt(const QStringList &items, const QString &name) {
  // QStringList::value gives an empty string for an index outside the list. That is how a stored
  // 255 ends up showing no entry in the drop-down.
  return [&items, name](const ParamTable &params) { return items.value(params.value(name)); };
}

}  // namespace

// The callback given to parts is the path by which setting changes come back to this view: each
// one runs redraw.
FenmorView::FenmorView(const QString &model, const QString &variant, const QString &port, QWidget *parent)
    : QWidget(parent),
      parts(this, fenmorModel(), variant, port, [this] { redraw(); }),
      modes(parts.settings, fenmor::controls()) {
  Q_UNUSED(model);
  setObjectName(QStringLiteral("fenmorView"));
  QWidget *left =
      parts.leftColumn({{firmwareUpdateEntry(this, parts.settings), stickAdjustmentEntry(this, parts.settings)},
                        {macroEditorEntry(this, parts.settings), allKeyClearEntry(parts.settings)}});
  // buildRightColumn runs here. While it builds the column, it fills fixedKeys and dropdowns,
  // which redraw later walks.
  parts.start(left, buildRightColumn(), {&areaTexts});
}

// Every key button is recorded in the list passed in. redraw uses that list to put the stored key
// captions on the buttons through showCaptions.
KeyButton *FenmorView::key(const QString &name, QRgb background, int width, int height, QList<KeyButton *> &into) {
  KeyButton *k = keyButton(parts.settings, this, name, background, width, height);
  into.append(k);
  return k;
}

// Pairs a drop-down with the function that reads its entry from the parameters. DropdownItem only
// shows what its owner sets, so redraw calls setValue with this entry each time. The owner is
// either this view or modes, whichever handles the change.
template <class Owner>
DropdownItem *FenmorView::dropdown(Owner *owner, const QString &name, const QStringList &items,
                                   void (Owner::*operation)(const QString &, const QString &),
                                   std::function<QString(const ParamTable &)> entry, QList<Shown> &into) {
  DropdownItem *d = panels::dropdown(owner, name, items, operation);
  into.append({d, std::move(entry)});
  return d;
}

QWidget *FenmorView::buildRightColumn() {
  auto *right = new QWidget;
  right->setObjectName(QStringLiteral("rightColumn"));
  QVBoxLayout *layout = columnLayout(right);

  DropdownItem *led = dropdown(this, param("led"), fenmorLedStatus(), &FenmorView::ledUpdate,
                               entryAt(fenmorLedStatus(), param("led")), dropdowns);
  DropdownItem *keyboard = dropdown(this, param("keyboard"), arrayKeyboard(), &FenmorView::keyboardUpdate,
                                    entryAt(arrayKeyboard(), param("keyboard")), dropdowns);
  layout->addWidget(
      keyboardLayoutBar(parts.texts, keyboard, {parts.texts.text("main2.ledCondition", 14, 700, kIndigo), led}));

  // Channel, mode and wheel-speed choices go to modes, not to this view.
  DropdownItem *channel = dropdown(&modes, param("channel"), fenmorChannel(), &ModeChannelControls::changeChannel,
                                   entryAt(fenmorChannel(), param("channel")), dropdowns);
  DropdownItem *mode = dropdown(&modes, param("mode"), fenmorMode(), &ModeChannelControls::changeMode,
                                entryAt(fenmorMode(), param("mode")), dropdowns);
  // The colour shown is the current channel's.
  DropdownItem *ledColor = dropdown(
      this, param("ledColor"), fenmorLed(), &FenmorView::ledColorUpdate,
      [](const ParamTable &params) {
        // The entry comes from "ledA" when the stored channel is 0 and from "ledB" for any other
        // channel.
        return fenmorLed().value(params.value(params.value(param("channel")) == 0 ? param("ledA") : param("ledB")));
      },
      dropdowns);
  // This drop-down reports its changes under the name "wheelVelocity" but shows the stored
  // "wheelVel".
  DropdownItem *wheel =
      dropdown(&modes, param("wheelVelocity"), arrayWheelSpeed(), &ModeChannelControls::changeWheelVelocity,
               entryAt(arrayWheelSpeed(), param("wheelVel")), dropdowns);
  layout->addWidget(settingBar(0xFFEFD4F3, {parts.texts.text("main2.channel", 14, 700, kPurple), channel,
                                            parts.texts.text("main2.mode", 14, 700, kPurple), mode,
                                            parts.texts.text("main2.ledColor", 14, 700, kPurple), ledColor,
                                            parts.texts.text("main2.scrollSpeed", 12, 700, kPurple), wheel}));

  // With "flip" the device is held the other way round: each row runs from its fifth key back.
  const bool flip = parts.settings.variant() != QLatin1String("std");
  const QStringList &names = arrayFenmorFunction();
  for (int r = 0; r < 4; ++r) {
    QList<QWidget *> keyRow;
    for (int i = 0; i < 5; ++i) {
      // Example: row 1, column 0 takes position 5 in "std" and position 9 otherwise.
      const int position = flip ? 5 * r + 4 - i : 5 * r + i;
      keyRow.append(key(names.at(position), kIndigo, 140, 30, fixedKeys));
    }
    layout->addWidget(widgetRow(keyRow), 0, Qt::AlignLeft);
  }

  // An empty column that showKeyArea fills and replaces whenever the area changes. It sits between
  // the fixed key rows and the Z row.
  keyAreaHolder = new QWidget;
  keyAreaHolder->setObjectName(QStringLiteral("keyArea"));
  columnLayout(keyAreaHolder);
  layout->addWidget(keyAreaHolder, 0, Qt::AlignLeft);

  QList<QWidget *> zRow;
  QStringList zNames{QStringLiteral("Z1"), QStringLiteral("Z2"), QStringLiteral("Z3"), QStringLiteral("Z4")};
  // In the flipped layout the Z keys run from Z4 to Z1.
  if (flip) std::reverse(zNames.begin(), zNames.end());
  for (const QString &name : zNames) zRow.append(key(name, 0xFF607D8B, 140, 35, fixedKeys));
  layout->addWidget(widgetRow(zRow, Qt::AlignVCenter), 0, Qt::AlignLeft);

  layout->addWidget(parts.common.statusLine(QMargins(25, 15, 0, 10)), 0, Qt::AlignLeft);
  return right;
}

// These keys go into areaKeys because they are rebuilt together with the area.
QWidget *FenmorView::keyGroup(const QStringList &names, QRgb background, int height) {
  QList<QWidget *> group;
  for (const QString &name : names) group.append(key(name, background, 140, height, areaKeys));
  return widgetColumn(group);
}

QWidget *FenmorView::upDownGroup(const KeyArea &area) {
  QStringList names{QStringLiteral("Up1"), QStringLiteral("Down1")};
  // Up2 and Down2 appear only when secondUpDown is set, which redraw does from firmware version 38
  // on. Pad mode adds the stick picture under the keys.
  if (area.secondUpDown) names << QStringLiteral("Up2") << QStringLiteral("Down2");
  QList<QWidget *> group;
  for (const QString &name : names) group.append(key(name, kPurple, 140, 35, areaKeys));
  if (area.panels == Panels::Pad) group.append(upDownStickPicture());
  return widgetColumn(group);
}

// Every sensitivity drop-down goes into areaDropdowns, so it is dropped and rebuilt along with the
// area.
DropdownItem *FenmorView::senseDropdown(const QString &name) {
  return dropdown(&modes, name, arraySensitivity(), &ModeChannelControls::changeSense,
                  entryAt(arraySensitivity(), name), areaDropdowns);
}

QWidget *FenmorView::rotationRow(QMargins padding, QRgb tickedFill, QRgb untickedFill) {
  // rotation is kept so that redraw can tick it. The callback checks the QPointer, so a toggle
  // that arrives after the view is gone does nothing.
  rotation = new ControlledCheck(tickedFill, untickedFill, [self = QPointer<FenmorView>(this)](bool on) {
    if (self) self->modes.changeRotation(on);
  });
  rotation->setObjectName(QStringLiteral("rotation"));
  QWidget *row = widgetRow({areaTexts.text("main2.rotation", 14, 500, kRotationText), rotation}, Qt::AlignVCenter);
  return padded(row, padding);
}

QWidget *FenmorView::modeGame() {
  QList<QWidget *> keys;
  // Only Game mode has a Fwd2 key, and redraw picks Game only on firmware that has it.
  for (const char *name : {"P1", "Fwd2", "Fwd", "Left", "Bwd", "Right"})
    keys.append(key(QString::fromLatin1(name), kOrange, 150, 35, areaKeys));
  return widgetColumn(keys);
}

QWidget *FenmorView::modeWork() {
  QList<QWidget *> keys;
  for (const char *name : {"P1", "Fwd", "Left", "Bwd", "Right"})
    keys.append(key(QString::fromLatin1(name), kOrange, 150, 40, areaKeys));
  return widgetColumn(keys);
}

QWidget *FenmorView::modeMouse() {
  // The debounced report may come after the screen has gone.
  SliderDebounce *slider = mouseSpeed.make(parts.settings.state().params.value(QStringLiteral("mouseVel")),
                                           [self = QPointer<FenmorView>(this)](double value) {
                                             if (self) self->modes.changeMouseVelocity(value);
                                           });
  return titledPanelBox(areaTexts, kMouseBackground, QSize(140, 200), QMargins(5, 5, 5, 5), "main2.mouseSpeed", kBrown,
                        {slider, rotationRow(QMargins(20, 5, 0, 20), kBrown, kMouseBackground),
                         key(QStringLiteral("P1"), kBrown, 130, 35, areaKeys)});
}

QWidget *FenmorView::modePad() {
  // This drop-down reports its changes as "stick" but shows the stored "stickMode".
  DropdownItem *stick = dropdown(&modes, param("stick"), fenmorStickEmulate(), &ModeChannelControls::changeStick,
                                 entryAt(fenmorStickEmulate(), param("stickMode")), areaDropdowns);
  return titledPanelBox(areaTexts, kPadBackground, QSize(150, 200), QMargins(5, 5, 5, 5), "main2.stickEmulation", kPink,
                        {stick, rotationRow(QMargins(20, 15, 0, 15), kPink, kPadBackground),
                         key(QStringLiteral("P1"), 0xFFE91E63, 140, 35, areaKeys)});
}

QWidget *FenmorView::senseGame() {
  // Game mode's extra Fwd2 sensitivity uses its own list. It sits above the four direction
  // sensitivities under its own title.
  DropdownItem *fwd2 =
      dropdown(&modes, param("senseFwd2"), arrayFwd2Sensitivity(), &ModeChannelControls::changeFwd2Sense,
               entryAt(arrayFwd2Sensitivity(), param("senseFwd2")), areaDropdowns);
  QList<QWidget *> parts{
      titleStrip(areaTexts.text("main2.sensitivity", 14, 700, kSenseTitle, QStringLiteral("Fwd2 ")), 25, QMargins()),
      boxed(fwd2, QSize(-1, 31), QMargins(10, 0, 0, 0)),
      titleStrip(areaTexts.text("main2.sensitivity", 14, 700, kSenseTitle), 32, QMargins(), QMargins(10, 10, 0, 0))};
  const QStringList names{param("senseFwd"), param("senseLeft"), param("senseBwd"), param("senseRight")};
  // Rows of 33.5: the halves alternate so four rows add up to 134.
  for (qsizetype i = 0; i < names.size(); ++i)
    parts.append(boxed(senseDropdown(names[i]), QSize(-1, i % 2 == 0 ? 34 : 33), QMargins(10, 0, 0, 6)));
  return panelBox(kSenseBackground, QSize(126, 250), QMargins(5, 3, 5, 5), parts);
}

QWidget *FenmorView::senseWork() {
  QList<QWidget *> rows;
  const QStringList names{param("senseFwd"), param("senseLeft"), param("senseBwd"), param("senseRight")};
  // Rows of 37.5: the halves alternate so four rows add up to 150.
  for (qsizetype i = 0; i < names.size(); ++i)
    rows.append(boxed(senseDropdown(names[i]), QSize(-1, i % 2 == 0 ? 38 : 37), QMargins(0, 0, 0, 6)));
  return titledPanelBox(areaTexts, kSenseBackground, QSize(126, 210), QMargins(5, 20, 5, 5), "main2.sensitivity",
                        kSenseTitle, rows);
}

QWidget *FenmorView::senseMouse() {
  // Mouse mode shows only two sensitivities: X uses "senseFwd" and Y uses "senseLeft".
  return titledPanelBox(areaTexts, kMouseBackground, QSize(138, 200), QMargins(5, 5, 5, 5), "main2.sensitivity", kBrown,
                        {axisRow(QStringLiteral("X"), kBrown, senseDropdown(param("senseFwd"))),
                         axisRow(QStringLiteral("Y"), kBrown, senseDropdown(param("senseLeft")))});
}

QWidget *FenmorView::sensePad() {
  QList<QWidget *> rows;
  // Pad mode maps its axes onto the four direction sensitivities: X to senseFwd, Y to senseLeft, Z
  // to senseBwd and Rz to senseRight.
  for (const auto &[axis, name] : {std::pair{"X ", "senseFwd"}, std::pair{"Y ", "senseLeft"},
                                   std::pair{"Z ", "senseBwd"}, std::pair{"Rz", "senseRight"}})
    rows.append(axisRow(QString::fromLatin1(axis), kPink, senseDropdown(param(name))));
  return titledPanelBox(areaTexts, kPadBackground, QSize(125, 200), QMargins(5, 5, 5, 5), "main2.sensitivity", kPink,
                        rows);
}

void FenmorView::showKeyArea(const KeyArea &area) {
  // The lists are cleared after the old row is retired, so none of them keeps a widget of the old
  // area. rotation stays null until modeMouse or modePad makes a new check.
  if (keyAreaRow) retire(keyAreaHolder, keyAreaRow);
  areaKeys.clear();
  areaDropdowns.clear();
  areaTexts.clear();
  mouseSpeed.clear();
  rotation = nullptr;

  const bool flip = parts.settings.variant() != QLatin1String("std");
  QWidget *p2 = keyGroup(
      {QStringLiteral("P2"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("Y")},
      0xFF03A9F4, flip ? 40 : 35);
  QWidget *p3 = keyGroup(
      {QStringLiteral("P3"), QStringLiteral("AA"), QStringLiteral("BB"), QStringLiteral("XX"), QStringLiteral("YY")},
      0xFF4CAF50, 35);
  QWidget *modePanel = nullptr;
  QWidget *sensePanel = nullptr;
  switch (area.panels) {
    case Panels::Game:
      modePanel = modeGame();
      sensePanel = senseGame();
      break;
    case Panels::Work:
      modePanel = modeWork();
      sensePanel = senseWork();
      break;
    case Panels::Mouse:
      modePanel = modeMouse();
      sensePanel = senseMouse();
      break;
    case Panels::Pad:
      modePanel = modePad();
      sensePanel = sensePad();
      break;
  }
  QWidget *upDown = upDownGroup(area);
  keyAreaRow =
      flip ? widgetRow({p3, upDown, modePanel, sensePanel, p2}) : widgetRow({p2, modePanel, sensePanel, upDown, p3});
  keyAreaHolder->layout()->addWidget(keyAreaRow);
  // The area shown is remembered, so redraw rebuilds the area only when the mode or the firmware
  // generation changes.
  shownArea = area;
}

void FenmorView::redraw() {
  const SettingsState &state = parts.settings.state();
  const ParamTable &params = state.params;
  const int modeValue = params.value(QStringLiteral("mode"));
  const bool newer = params.value(QStringLiteral("version")) >= kSecondKeysVersion;
  KeyArea area;
  area.secondUpDown = newer;
  // Mode 0 gives Game on firmware 38 and later and Work before it. Mode 2 gives Mouse and mode 3
  // gives Pad. Example: version 37 in mode 0 gives Work without Up2 and Down2.
  switch (modeValue) {
    case 0:
      area.panels = newer ? Panels::Game : Panels::Work;
      break;
    case 2:
      area.panels = Panels::Mouse;
      break;
    case 3:
      area.panels = Panels::Pad;
      break;
    default:
      // Work, and a mode the device left unset: the four direction keys without Fwd2.
      area.panels = Panels::Work;
      break;
  }
  // The area is rebuilt before any value is set, so the new area's drop-downs, slider and check
  // are filled in the same redraw.
  if (shownArea != area) showKeyArea(area);

  // A stored value outside a list (255 from a device whose setting is not set) shows no entry.
  for (const Shown &shown : std::as_const(dropdowns)) shown.dropdown->setValue(shown.entry(params));
  for (const Shown &shown : std::as_const(areaDropdowns)) shown.dropdown->setValue(shown.entry(params));
  // The slider helper is given the stored "mouseVel" on every redraw.
  mouseSpeed.follow(params.value(QStringLiteral("mouseVel")));
  // The check is ticked for any stored rotation except 255.
  if (rotation) rotation->setTicked(params.value(QStringLiteral("rotation")) != kNotSet);

  // Captions are set on both the fixed keys and the current area's keys, from the stored key
  // table.
  showCaptions(fixedKeys, state.keys);
  showCaptions(areaKeys, state.keys);
  parts.common.redraw(state);
}

void FenmorView::ledUpdate(const QString &name, const QString &label) {
  // Only the LED status write uses the drop-down's name. The colour and keyboard writes ignore it.
  writeSetting(parts.settings, fenmor::ledWrite(name, label));
}

void FenmorView::ledColorUpdate(const QString &, const QString &label) {
  // The colour write is given the current parameters, which hold the channel, along with the
  // chosen label.
  writeSetting(parts.settings, fenmor::ledColorWrite(parts.settings.state().params, label));
}

void FenmorView::keyboardUpdate(const QString &, const QString &label) {
  writeSetting(parts.settings, fenmor::keyboardWrite(label));
}

void FenmorView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // parts.shown() runs after Qt's own show handling.
  parts.shown();
}
