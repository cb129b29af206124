// The fenmor settings screen.
#include "device/fenmorSetting.h"

#include "app/firmUpdate.h"
#include "common/tables/modelTables.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/sliderDebounce.h"
#include "common/widgets/tn.h"
#include "device/deviceView.h"
#include "device/keyAssignment.h"
#include "device/keyButton.h"
#include "device/models/fenmorModel.h"
#include "device/presetPanel.h"
#include "editors/macroEditor.h"
#include "editors/stickAdjust.h"
#include "i18n/localeSettings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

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
  return [&items, name](const ParamTable &params) { return items.value(params.value(name)); };
}

}  // namespace

FenmorView::FenmorView(const QString &model, const QString &variant, const QString &port, QWidget *parent)
    : QWidget(parent), settings(fenmorModel(), variant, port, this, [this] { redraw(); }), variantName(variant) {
  Q_UNUSED(model);
  setObjectName(QStringLiteral("fenmorView"));
  auto *layout = rowLayout(this);
  layout->addWidget(buildLeftColumn(), 0, Qt::AlignTop);
  layout->addWidget(buildRightColumn(), 0, Qt::AlignTop);
  layout->addStretch(1);

  connect(&LocaleSettings::instance(), &LocaleSettings::localeChanged, this, [this] {
    texts.retranslate();
    areaTexts.retranslate();
    redraw();
  });
  redraw();
  settings.start();
}

KeyButton *FenmorView::key(const QString &name, QRgb background, int width, int height, QList<KeyButton *> &into) {
  auto *k = new KeyButton(name, background, width, height);
  connect(k->button(), &QPushButton::clicked, this, [this, name] { pressKeyButton(settings.handle(), name); });
  into.append(k);
  return k;
}

DropdownItem *FenmorView::dropdown(const QString &name, const QStringList &items,
                                   void (FenmorView::*operation)(const QString &, const QString &),
                                   std::function<QString(const ParamTable &)> entry, QList<Shown> &into) {
  auto *d = new DropdownItem([this, operation](const QString &n, const QString &c) { (this->*operation)(n, c); }, name,
                             items, QString(), true);
  into.append({d, std::move(entry)});
  return d;
}

QWidget *FenmorView::buildLeftColumn() {
  auto *left = new QWidget;
  left->setObjectName(QStringLiteral("leftColumn"));
  QVBoxLayout *layout = columnLayout(left);
  layout->addWidget(new DeviceView(settings.modelName(), variantName), 0, Qt::AlignLeft);
  presetList = addPresetPanel(
      layout, texts, settings, this, [this](int row) { selectPreset(row); }, [this](int row) { loadPreset(row); });

  layout->addWidget(deviceMenuTitle(texts), 0, Qt::AlignLeft);
  QWidget *firmware = menuButton(texts, "main2.firmwareUpdate", QStringLiteral("firmwareUpdateButton"), QSize(140, 30),
                                 QMargins(15, 3, 3, 3), this,
                                 [this] { pushPage(this, new FirmUpdate(settings.portName(), settings.modelName())); });
  QWidget *stick = menuButton(
      texts, "main2.stickAdjustment", QStringLiteral("stickAdjustmentButton"), QSize(130, 30), QMargins(3, 3, 3, 3),
      this,
      [this] { pushPage(this, new StickAdjust(settings.portName(), settings.modelName(), settings.state().params)); });
  layout->addWidget(widgetRow({firmware, stick}), 0, Qt::AlignLeft);
  QWidget *macro = menuButton(
      texts, "main2.macroEditor", QStringLiteral("macroEditorButton"), QSize(140, 30), QMargins(15, 3, 3, 3), this,
      [this] {
        const SettingsState &state = settings.state();
        pushPage(this, new MacroEditor(settings.portName(), settings.modelName(), state.labels, state.params));
      });
  QWidget *clear = menuButton(texts, "main2.allKeyClear", QStringLiteral("allKeyClearButton"), QSize(130, 30),
                              QMargins(3, 3, 3, 3), this, [this] { allKeyClear(settings.handle()); });
  layout->addWidget(widgetRow({macro, clear}), 0, Qt::AlignLeft);
  return left;
}

QWidget *FenmorView::buildRightColumn() {
  auto *right = new QWidget;
  right->setObjectName(QStringLiteral("rightColumn"));
  QVBoxLayout *layout = columnLayout(right);

  DropdownItem *led = dropdown(param("led"), fenmorLedStatus(), &FenmorView::ledUpdate,
                               entryAt(fenmorLedStatus(), param("led")), dropdowns);
  DropdownItem *keyboard = dropdown(param("keyboard"), arrayKeyboard(), &FenmorView::keyboardUpdate,
                                    entryAt(arrayKeyboard(), param("keyboard")), dropdowns);
  layout->addWidget(settingBar(0xFFBBDEFB, {texts.text("main2.ledCondition", 14, 700, kIndigo), led,
                                            texts.text("main2.keyboardLayout", 14, 700, kIndigo), keyboard}));

  DropdownItem *channel = dropdown(param("channel"), fenmorChannel(), &FenmorView::changeChannel,
                                   entryAt(fenmorChannel(), param("channel")), dropdowns);
  DropdownItem *mode =
      dropdown(param("mode"), fenmorMode(), &FenmorView::changeMode, entryAt(fenmorMode(), param("mode")), dropdowns);
  // The colour shown is the current channel's.
  DropdownItem *ledColor = dropdown(
      param("ledColor"), fenmorLed(), &FenmorView::ledColorUpdate,
      [](const ParamTable &params) {
        return fenmorLed().value(params.value(params.value(param("channel")) == 0 ? param("ledA") : param("ledB")));
      },
      dropdowns);
  DropdownItem *wheel = dropdown(param("wheelVelocity"), arrayWheelSpeed(), &FenmorView::changeWheelVelocity,
                                 entryAt(arrayWheelSpeed(), param("wheelVel")), dropdowns);
  layout->addWidget(settingBar(
      0xFFEFD4F3, {texts.text("main2.channel", 14, 700, kPurple), channel, texts.text("main2.mode", 14, 700, kPurple),
                   mode, texts.text("main2.ledColor", 14, 700, kPurple), ledColor,
                   texts.text("main2.scrollSpeed", 12, 700, kPurple), wheel}));

  // With "flip" the device is held the other way round: each row runs from its fifth key back.
  const bool flip = variantName != QLatin1String("std");
  const QStringList &names = arrayFenmorFunction();
  for (int r = 0; r < 4; ++r) {
    QList<QWidget *> keyRow;
    for (int i = 0; i < 5; ++i) {
      const int position = flip ? 5 * r + 4 - i : 5 * r + i;
      keyRow.append(key(names.at(position), kIndigo, 140, 30, fixedKeys));
    }
    layout->addWidget(widgetRow(keyRow), 0, Qt::AlignLeft);
  }

  keyAreaHolder = new QWidget;
  keyAreaHolder->setObjectName(QStringLiteral("keyArea"));
  columnLayout(keyAreaHolder);
  layout->addWidget(keyAreaHolder, 0, Qt::AlignLeft);

  QList<QWidget *> zRow;
  QStringList zNames{QStringLiteral("Z1"), QStringLiteral("Z2"), QStringLiteral("Z3"), QStringLiteral("Z4")};
  if (flip) std::reverse(zNames.begin(), zNames.end());
  for (const QString &name : zNames) zRow.append(key(name, 0xFF607D8B, 140, 35, fixedKeys));
  layout->addWidget(widgetRow(zRow, Qt::AlignVCenter), 0, Qt::AlignLeft);

  status = new TN(QString(), 16, 400, 0xFFF44336);
  status->setObjectName(QStringLiteral("statusLine"));
  layout->addWidget(padded(status, QMargins(25, 15, 0, 10)), 0, Qt::AlignLeft);
  return right;
}

QWidget *FenmorView::keyGroup(const QStringList &names, QRgb background, int height) {
  QList<QWidget *> group;
  for (const QString &name : names) group.append(key(name, background, 140, height, areaKeys));
  return widgetColumn(group);
}

QWidget *FenmorView::upDownGroup(const KeyArea &area) {
  QStringList names{QStringLiteral("Up1"), QStringLiteral("Down1")};
  if (area.secondUpDown) names << QStringLiteral("Up2") << QStringLiteral("Down2");
  QList<QWidget *> group;
  for (const QString &name : names) group.append(key(name, kPurple, 140, 35, areaKeys));
  if (area.panels == Panels::Pad) group.append(stickPicture());
  return widgetColumn(group);
}

QWidget *FenmorView::panelTitle(const char *key, QRgb color) {
  return titleStrip(areaTexts.text(key, 14, 700, color));
}

DropdownItem *FenmorView::senseDropdown(const QString &name) {
  return dropdown(name, arraySensitivity(), &FenmorView::changeSense, entryAt(arraySensitivity(), name), areaDropdowns);
}

QWidget *FenmorView::rotationRow(QMargins padding, QRgb tickedFill, QRgb untickedFill) {
  rotation = new ControlledCheck(tickedFill, untickedFill, [self = QPointer<FenmorView>(this)](bool on) {
    if (self) self->changeRotation(on);
  });
  rotation->setObjectName(QStringLiteral("rotation"));
  QWidget *row = widgetRow({areaTexts.text("main2.rotation", 14, 500, kRotationText), rotation}, Qt::AlignVCenter);
  return padded(row, padding);
}

QWidget *FenmorView::modeGame() {
  QList<QWidget *> keys;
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
  mouseSlider = new SliderDebounce(qBound(0, settings.state().params.value(QStringLiteral("mouseVel")), 100),
                                   [self = QPointer<FenmorView>(this)](double value) {
                                     if (self) self->changeMouseVelocity(value);
                                   });
  mouseSlider->setObjectName(QStringLiteral("mouseSpeed"));
  shownMouseVel = settings.state().params.value(QStringLiteral("mouseVel"));
  return panelBox(kMouseBackground, QSize(140, 200), QMargins(5, 5, 5, 5),
                  {panelTitle("main2.mouseSpeed", kBrown), mouseSlider,
                   rotationRow(QMargins(20, 5, 0, 20), kBrown, kMouseBackground),
                   key(QStringLiteral("P1"), kBrown, 130, 35, areaKeys)});
}

QWidget *FenmorView::modePad() {
  DropdownItem *stick = dropdown(param("stick"), fenmorStickEmulate(), &FenmorView::changeStick,
                                 entryAt(fenmorStickEmulate(), param("stickMode")), areaDropdowns);
  return panelBox(
      kPadBackground, QSize(150, 200), QMargins(5, 5, 5, 5),
      {panelTitle("main2.stickEmulation", kPink), stick, rotationRow(QMargins(20, 15, 0, 15), kPink, kPadBackground),
       key(QStringLiteral("P1"), 0xFFE91E63, 140, 35, areaKeys)});
}

QWidget *FenmorView::senseGame() {
  DropdownItem *fwd2 = dropdown(param("senseFwd2"), arrayFwd2Sensitivity(), &FenmorView::changeFwd2Sense,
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
  QList<QWidget *> parts{panelTitle("main2.sensitivity", kSenseTitle)};
  const QStringList names{param("senseFwd"), param("senseLeft"), param("senseBwd"), param("senseRight")};
  // Rows of 37.5: the halves alternate so four rows add up to 150.
  for (qsizetype i = 0; i < names.size(); ++i)
    parts.append(boxed(senseDropdown(names[i]), QSize(-1, i % 2 == 0 ? 38 : 37), QMargins(0, 0, 0, 6)));
  return panelBox(kSenseBackground, QSize(126, 210), QMargins(5, 20, 5, 5), parts);
}

QWidget *FenmorView::senseMouse() {
  return panelBox(
      kMouseBackground, QSize(138, 200), QMargins(5, 5, 5, 5),
      {panelTitle("main2.sensitivity", kBrown), axisRow(QStringLiteral("X"), kBrown, senseDropdown(param("senseFwd"))),
       axisRow(QStringLiteral("Y"), kBrown, senseDropdown(param("senseLeft")))});
}

QWidget *FenmorView::sensePad() {
  QList<QWidget *> parts{panelTitle("main2.sensitivity", kPink)};
  for (const auto &[axis, name] : {std::pair{"X ", "senseFwd"}, std::pair{"Y ", "senseLeft"},
                                   std::pair{"Z ", "senseBwd"}, std::pair{"Rz", "senseRight"}})
    parts.append(axisRow(QString::fromLatin1(axis), kPink, senseDropdown(param(name))));
  return panelBox(kPadBackground, QSize(125, 200), QMargins(5, 5, 5, 5), parts);
}

void FenmorView::showKeyArea(const KeyArea &area) {
  if (keyAreaRow) {
    // Later, not now: the redraw may come from inside one of the old area's controls.
    keyAreaRow->hide();
    keyAreaHolder->layout()->removeWidget(keyAreaRow);
    keyAreaRow->deleteLater();
  }
  areaKeys.clear();
  areaDropdowns.clear();
  areaTexts.clear();
  mouseSlider = nullptr;
  rotation = nullptr;

  const bool flip = variantName != QLatin1String("std");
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
  shownArea = area;
}

void FenmorView::redraw() {
  const SettingsState &state = settings.state();
  const ParamTable &params = state.params;
  const int modeValue = params.value(QStringLiteral("mode"));
  const bool newer = params.value(QStringLiteral("version")) >= kSecondKeysVersion;
  KeyArea area;
  area.secondUpDown = newer;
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
  if (shownArea != area) showKeyArea(area);

  // A stored value outside a list (255 from a device whose setting is not set) shows no entry.
  for (const Shown &shown : std::as_const(dropdowns)) shown.dropdown->setValue(shown.entry(params));
  for (const Shown &shown : std::as_const(areaDropdowns)) shown.dropdown->setValue(shown.entry(params));
  if (mouseSlider) {
    // The slider keeps the user's position until the stored speed itself changes.
    const int mouseVel = params.value(QStringLiteral("mouseVel"));
    if (mouseVel != shownMouseVel) {
      const QSignalBlocker quiet(mouseSlider);
      mouseSlider->setValue(qBound(0, mouseVel, 100));
      shownMouseVel = mouseVel;
    }
  }
  if (rotation) rotation->setTicked(params.value(QStringLiteral("rotation")) != kNotSet);

  for (KeyButton *k : std::as_const(fixedKeys)) k->setCaption(state.keys.value(k->keyName()));
  for (KeyButton *k : std::as_const(areaKeys)) k->setCaption(state.keys.value(k->keyName()));
  presetList->showFiles(state.presetFileNames, state.selectedPreset);
  status->setText(state.statusMessage);
  if (overlay) overlay->setLoading(state.loading);
}

void FenmorView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (overlay) return;
  overlay = overlayForScreen(this);
  overlay->setLoading(settings.state().loading);
}

void FenmorView::write(std::optional<SettingWrite> setting) {
  if (setting) settings.settingWrite(std::move(*setting));
}

void FenmorView::selectPreset(int row) {
  panels::selectPreset(settings, row);
}

void FenmorView::loadPreset(int row) {
  panels::loadPreset(settings, row);
}

void FenmorView::changeChannel(const QString &, const QString &value) {
  settings.changeChannel(value);
}

void FenmorView::changeSense(const QString &name, const QString &label) {
  write(fenmor::senseWrite(settings.state().params, name, label));
}

void FenmorView::changeFwd2Sense(const QString &name, const QString &label) {
  write(fenmor::fwd2SenseWrite(settings.state().params, name, label));
}

void FenmorView::changeStick(const QString &, const QString &label) {
  write(fenmor::stickWrite(settings.state().params, label));
}

void FenmorView::changeRotation(bool on) {
  write(fenmor::rotationWrite(settings.state().params, on));
}

void FenmorView::changeMouseVelocity(double value) {
  write(fenmor::mouseVelocityWrite(settings.state().params, value));
}

void FenmorView::changeWheelVelocity(const QString &, const QString &label) {
  write(fenmor::wheelVelocityWrite(settings.state().params, label));
}

void FenmorView::changeMode(const QString &, const QString &label) {
  write(fenmor::modeWrite(settings.state().params, label));
}

void FenmorView::ledUpdate(const QString &name, const QString &label) {
  write(fenmor::ledWrite(name, label));
}

void FenmorView::ledColorUpdate(const QString &, const QString &label) {
  write(fenmor::ledColorWrite(settings.state().params, label));
}

void FenmorView::keyboardUpdate(const QString &, const QString &label) {
  write(fenmor::keyboardWrite(label));
}
