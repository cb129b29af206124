// The orlen settings screen.
#include "device/orlenSetting.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/tables/modelTables.h"
#include "common/widgets/boxes.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/sliderDebounce.h"
#include "common/widgets/tn.h"
#include "device/keyButton.h"
#include "device/models/orlenModel.h"

using namespace panels;

namespace {

// Opaque ARGB colours used by several parts: indigo for the key grid, purple for the channel bar
// and the Up and Down keys, brown for both mouse panels, pink for both pad panels.
constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr QRgb kPurple = 0xFF9C27B0;
constexpr QRgb kBrown = 0xFF795548;
constexpr QRgb kPink = 0xFFF06292;

}  // namespace

// modes is handed parts.settings, which exists only if parts is declared before modes, since
// members are built in declaration order; parts gets redraw as its callback.
OrlenView::OrlenView(const QString &model, const QString &variant, const QString &port, QWidget *parent)
    : QWidget(parent),
      parts(this, orlenModel(), variant, port, [this] { redraw(); }),
      modes(parts.settings, orlen::controls()) {
  // The description comes from orlenModel(), so the model name passed in goes unused.
  Q_UNUSED(model);
  setObjectName(QStringLiteral("orlenView"));
  QWidget *left =
      parts.leftColumn({{firmwareUpdateEntry(this, parts.settings), stickAdjustmentEntry(this, parts.settings)},
                        {allKeyClearEntry(parts.settings)}});
  // buildRightColumn runs as an argument, before start is entered, so every dropdown redraw sets
  // exists by then.
  parts.start(left, buildRightColumn(), {&panelTexts});
}

KeyButton *OrlenView::key(const QString &name, QRgb background, int width, int height) {
  return keyButton(parts.settings, this, name, background, width, height);
}

QWidget *OrlenView::buildRightColumn() {
  auto *right = new QWidget;
  right->setObjectName(QStringLiteral("rightColumn"));
  QVBoxLayout *layout = columnLayout(right);

  keyboard = dropdown(this, QStringLiteral("keyboard"), arrayKeyboard(), &OrlenView::keyboardUpdate);
  layout->addWidget(keyboardLayoutBar(parts.texts, keyboard));

  // These three write through modes, so their writes follow orlen::controls(); the keyboard alone
  // is handled by the view itself.
  channel = dropdown(&modes, QStringLiteral("channel"), orlenChannel(), &ModeChannelControls::changeChannel);
  mode = dropdown(&modes, QStringLiteral("mode"), orlenMode(), &ModeChannelControls::changeMode);
  wheelVelocity =
      dropdown(&modes, QStringLiteral("wheelVelocity"), arrayWheelSpeed(), &ModeChannelControls::changeWheelVelocity);
  layout->addWidget(settingBar(0xFFEFD4F3, {parts.texts.text("main2.channel", 14, 700, kPurple), channel,
                                            parts.texts.text("main2.mode", 14, 700, kPurple), mode,
                                            parts.texts.text("main2.scrollSpeed", 12, 700, kPurple), wheelVelocity}));

  // With "flip" the device is held the other way round: each row runs from its fifth key back.
  const bool flip = parts.settings.variant() != QLatin1String("std");
  const QStringList &names = arrayOrlenFunction();
  for (int r = 0; r < 3; ++r) {
    auto *gridRow = new QWidget;
    QHBoxLayout *keyRow = rowLayout(gridRow);
    for (int i = 0; i < 5; ++i) {
      // Three rows of five cover names 0 to 14. In row 1, plain gives positions 5 to 9 left to
      // right and flip gives 9 down to 5; any variant but "std" flips.
      const int position = flip ? 5 * r + 4 - i : 5 * r + i;
      KeyButton *k = key(names.at(position), kIndigo, 140, flip ? 40 : 35);
      gridKeys.append(k);
      keyRow->addWidget(k);
    }
    layout->addWidget(gridRow, 0, Qt::AlignLeft);
  }

  // Holds the row of mode panels that showPanels replaces whenever the panel set changes.
  modeRowHolder = new QWidget;
  modeRowHolder->setObjectName(QStringLiteral("modeRow"));
  columnLayout(modeRowHolder);
  layout->addWidget(modeRowHolder, 0, Qt::AlignLeft);

  layout->addWidget(parts.common.statusLine(QMargins(25, 15, 0, 10)), 0, Qt::AlignLeft);
  return right;
}

// The name is the parameter's: redraw reads each panel dropdown's value from params by its object
// name, with "stick" the one name mapped to another parameter.
DropdownItem *OrlenView::senseDropdown(const QString &name) {
  DropdownItem *d = dropdown(&modes, name, arraySensitivity(), &ModeChannelControls::changeSense);
  panelDropdowns.append(d);
  return d;
}

// Panel keys are collected so redraw can caption them; they are rebuilt with each panel change.
QWidget *OrlenView::modeGW() {
  QList<QWidget *> keys;
  for (const char *name : {"P1", "Fwd", "Left", "Bwd", "Right"}) {
    KeyButton *k = key(QString::fromLatin1(name), 0xFFFF9800, 150, 40);
    panelKeys.append(k);
    keys.append(k);
  }
  return widgetColumn(keys);
}

QWidget *OrlenView::modeMouse() {
  // The debounced report may come after the screen has gone.
  SliderDebounce *slider = mouseSpeed.make(parts.settings.state().params.value(QStringLiteral("mouseVel")),
                                           [self = QPointer<OrlenView>(this)](double value) {
                                             if (self) self->modes.changeMouseVelocity(value);
                                           });
  KeyButton *p1 = key(QStringLiteral("P1"), kBrown, 130, 35);
  panelKeys.append(p1);
  return titledPanelBox(panelTexts, 0xFFEFEBE9, QSize(140, 200), QMargins(5, 5, 5, 5), "main2.mouseSpeed", kBrown,
                        {slider, p1});
}

QWidget *OrlenView::modePad() {
  DropdownItem *stick =
      dropdown(&modes, QStringLiteral("stick"), orlenStickEmulate(), &ModeChannelControls::changeStick);
  panelDropdowns.append(stick);
  KeyButton *p1 = key(QStringLiteral("P1"), 0xFFE91E63, 140, 35);
  panelKeys.append(p1);
  return titledPanelBox(panelTexts, 0xFFFCE4EC, QSize(150, 200), QMargins(5, 5, 5, 5), "main2.stickEmulation", kPink,
                        {stick, p1});
}

QWidget *OrlenView::senseGW() {
  QList<QWidget *> rows;
  const QStringList names{QStringLiteral("senseFwd"), QStringLiteral("senseLeft"), QStringLiteral("senseBwd"),
                          QStringLiteral("senseRight")};
  for (qsizetype i = 0; i < names.size(); ++i) {
    // Rows of 37.5: the halves alternate so four rows add up to 150.
    rows.append(boxed(senseDropdown(names[i]), QSize(-1, i % 2 == 0 ? 38 : 37), QMargins(0, 0, 0, 6)));
  }
  return titledPanelBox(panelTexts, 0xFFFFE0B2, QSize(126, 210), QMargins(5, 20, 5, 5), "main2.sensitivity", 0xFFF57C00,
                        rows);
}

// Mouse mode shows two axes on the forward and left sensitivities; the other two stay stored but
// get no dropdown.
QWidget *OrlenView::senseMouse() {
  QList<QWidget *> rows;
  for (const auto &[axis, name] : {std::pair{"X", "senseFwd"}, std::pair{"Y", "senseLeft"}})
    rows.append(axisRow(QString::fromLatin1(axis), kBrown, senseDropdown(QString::fromLatin1(name))));
  return titledPanelBox(panelTexts, 0xFFEFEBE9, QSize(138, 200), QMargins(5, 5, 5, 5), "main2.sensitivity", kBrown,
                        rows);
}

QWidget *OrlenView::sensePad() {
  QList<QWidget *> rows;
  for (const auto &[axis, name] : {std::pair{"X ", "senseFwd"}, std::pair{"Y ", "senseLeft"},
                                   std::pair{"Z ", "senseBwd"}, std::pair{"Rz", "senseRight"}})
    rows.append(axisRow(QString::fromLatin1(axis), kPink, senseDropdown(QString::fromLatin1(name))));
  return titledPanelBox(panelTexts, 0xFFFCE4EC, QSize(125, 200), QMargins(5, 5, 5, 5), "main2.sensitivity", kPink,
                        rows);
}

// The old row is retired and the lists of its keys, dropdowns, texts and slider emptied before the
// new panels append theirs, so redraw touches only the row on screen. On the first call there is
// no row to retire.
void OrlenView::showPanels(Panels panels) {
  if (modeRow) retire(modeRowHolder, modeRow);
  panelKeys.clear();
  panelDropdowns.clear();
  panelTexts.clear();
  mouseSpeed.clear();

  modeRow = new QWidget;
  QHBoxLayout *layout = rowLayout(modeRow);
  QWidget *modePanel = panels == Panels::Mouse ? modeMouse() : panels == Panels::Pad ? modePad() : modeGW();
  QWidget *sensePanel = panels == Panels::Mouse ? senseMouse() : panels == Panels::Pad ? sensePad() : senseGW();
  layout->addWidget(modePanel, 0, Qt::AlignTop);
  layout->addWidget(sensePanel, 0, Qt::AlignTop);

  auto *upDown = new QWidget;
  QVBoxLayout *upDownLayout = columnLayout(upDown);
  for (const char *name : {"Up", "Down"}) {
    KeyButton *k = key(QString::fromLatin1(name), kPurple, 140, 35);
    panelKeys.append(k);
    upDownLayout->addWidget(k);
  }
  // Only the pad panels add the stick picture under Up and Down.
  if (panels == Panels::Pad) upDownLayout->addWidget(upDownStickPicture());
  layout->addWidget(upDown, 0, Qt::AlignTop);
  layout->addStretch(1);

  modeRowHolder->layout()->addWidget(modeRow);
  // Recorded so redraw rebuilds the row only when the panel set changes.
  shownPanels = panels;
}

void OrlenView::redraw() {
  const SettingsState &state = parts.settings.state();
  const ParamTable &params = state.params;
  const int modeValue = params.value(QStringLiteral("mode"));
  // Mode 2 shows the mouse panels, 3 the pad panels, any other value, 255 included, the GameWork
  // panels; the row is rebuilt first so its new dropdowns get values in this same pass.
  const Panels panels = modeValue == 2 ? Panels::Mouse : modeValue == 3 ? Panels::Pad : Panels::GameWork;
  if (shownPanels != panels) showPanels(panels);

  // A stored value outside a list (255 from a device that never had it set) shows no entry.
  keyboard->setValue(arrayKeyboard().value(params.value(QStringLiteral("keyboard"))));
  channel->setValue(orlenChannel().value(params.value(QStringLiteral("channel"))));
  mode->setValue(orlenMode().value(modeValue));
  wheelVelocity->setValue(arrayWheelSpeed().value(params.value(QStringLiteral("wheelVel"))));
  // A sensitivity dropdown reads its own parameter through the sensitivity list; the stick
  // dropdown reads stickMode through the stick list.
  for (DropdownItem *dropdown : std::as_const(panelDropdowns)) {
    const QString param =
        dropdown->objectName() == QLatin1String("stick") ? QStringLiteral("stickMode") : dropdown->objectName();
    const QStringList &items = param == QLatin1String("stickMode") ? orlenStickEmulate() : arraySensitivity();
    dropdown->setValue(items.value(params.value(param)));
  }
  // The slider follows the stored mouse speed, as the dropdowns follow theirs.
  mouseSpeed.follow(params.value(QStringLiteral("mouseVel")));

  showCaptions(gridKeys, state.keys);
  showCaptions(panelKeys, state.keys);
  parts.common.redraw(state);
}

void OrlenView::keyboardUpdate(const QString &, const QString &label) {
  // orlen::keyboardWrite gives no write for a label outside arrayKeyboard; otherwise the layout
  // goes to address 907, stored first, with the channel read again.
  writeSetting(parts.settings, orlen::keyboardWrite(label));
}

void OrlenView::showEvent(QShowEvent *event) {
  // The base handler runs first, then parts is told the screen is shown.
  QWidget::showEvent(event);
  parts.shown();
}
