// The orlen settings screen.
#include "device/orlenSetting.h"

#include "app/firmUpdate.h"
#include "common/tables/modelTables.h"
#include "common/widgets/boxes.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/sliderDebounce.h"
#include "common/widgets/tn.h"
#include "device/deviceView.h"
#include "device/keyAssignment.h"
#include "device/keyButton.h"
#include "device/models/orlenModel.h"
#include "device/presetPanel.h"
#include "editors/stickAdjust.h"
#include "i18n/localeSettings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace panels;

namespace {

constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr QRgb kPurple = 0xFF9C27B0;
constexpr QRgb kBrown = 0xFF795548;
constexpr QRgb kPink = 0xFFF06292;

}  // namespace

OrlenView::OrlenView(const QString &model, const QString &variant, const QString &port, QWidget *parent)
    : QWidget(parent), settings(orlenModel(), variant, port, this, [this] { redraw(); }), variantName(variant) {
  Q_UNUSED(model);
  setObjectName(QStringLiteral("orlenView"));
  auto *layout = rowLayout(this);
  layout->addWidget(buildLeftColumn(), 0, Qt::AlignTop);
  layout->addWidget(buildRightColumn(), 0, Qt::AlignTop);
  layout->addStretch(1);

  connect(&LocaleSettings::instance(), &LocaleSettings::localeChanged, this, [this] {
    retranslate();
    redraw();
  });
  retranslate();
  redraw();
  settings.start();
}

KeyButton *OrlenView::key(const QString &name, QRgb background, int width, int height) {
  auto *k = new KeyButton(name, background, width, height);
  connect(k->button(), &QPushButton::clicked, this, [this, name] { pressKeyButton(settings.handle(), name); });
  return k;
}

QWidget *OrlenView::buildLeftColumn() {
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
  layout->addWidget(menuButton(texts, "main2.allKeyClear", QStringLiteral("allKeyClearButton"), QSize(130, 30),
                               QMargins(15, 3, 3, 3), this, [this] { allKeyClear(settings.handle()); }),
                    0, Qt::AlignLeft);
  return left;
}

QWidget *OrlenView::buildRightColumn() {
  auto *right = new QWidget;
  right->setObjectName(QStringLiteral("rightColumn"));
  QVBoxLayout *layout = columnLayout(right);

  keyboard = new DropdownItem([this](const QString &n, const QString &c) { keyboardUpdate(n, c); },
                              QStringLiteral("keyboard"), arrayKeyboard(), QString(), true);
  layout->addWidget(settingBar(0xFFBBDEFB, {texts.text("main2.keyboardLayout", 14, 700, kIndigo), keyboard}));

  channel = new DropdownItem([this](const QString &n, const QString &c) { changeChannel(n, c); },
                             QStringLiteral("channel"), orlenChannel(), QString(), true);
  mode = new DropdownItem([this](const QString &n, const QString &c) { changeMode(n, c); }, QStringLiteral("mode"),
                          orlenMode(), QString(), true);
  wheelVelocity = new DropdownItem([this](const QString &n, const QString &c) { changeWheelVelocity(n, c); },
                                   QStringLiteral("wheelVelocity"), arrayWheelSpeed(), QString(), true);
  layout->addWidget(settingBar(
      0xFFEFD4F3, {texts.text("main2.channel", 14, 700, kPurple), channel, texts.text("main2.mode", 14, 700, kPurple),
                   mode, texts.text("main2.scrollSpeed", 12, 700, kPurple), wheelVelocity}));

  // With "flip" the device is held the other way round: each row runs from its fifth key back.
  const bool flip = variantName != QLatin1String("std");
  const QStringList &names = arrayOrlenFunction();
  for (int r = 0; r < 3; ++r) {
    auto *gridRow = new QWidget;
    QHBoxLayout *keyRow = rowLayout(gridRow);
    for (int i = 0; i < 5; ++i) {
      const int position = flip ? 5 * r + 4 - i : 5 * r + i;
      KeyButton *k = key(names.at(position), kIndigo, 140, flip ? 40 : 35);
      gridKeys.append(k);
      keyRow->addWidget(k);
    }
    layout->addWidget(gridRow, 0, Qt::AlignLeft);
  }

  modeRowHolder = new QWidget;
  modeRowHolder->setObjectName(QStringLiteral("modeRow"));
  columnLayout(modeRowHolder);
  layout->addWidget(modeRowHolder, 0, Qt::AlignLeft);

  status = new TN(QString(), 16, 400, 0xFFF44336);
  status->setObjectName(QStringLiteral("statusLine"));
  layout->addWidget(padded(status, QMargins(25, 15, 0, 10)), 0, Qt::AlignLeft);
  return right;
}

QWidget *OrlenView::panelBox(QRgb background, QSize size, QMargins margin, const char *title, QRgb titleColor,
                             const QList<QWidget *> &contents) {
  return panels::panelBox(background, size, margin,
                          QList<QWidget *>{titleStrip(panelTexts.text(title, 14, 700, titleColor))} + contents);
}

DropdownItem *OrlenView::senseDropdown(const QString &name) {
  auto *dropdown = new DropdownItem([this](const QString &n, const QString &c) { changeSense(n, c); }, name,
                                    arraySensitivity(), QString(), true);
  panelDropdowns.append(dropdown);
  return dropdown;
}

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
  mouseSlider = new SliderDebounce(qBound(0, settings.state().params.value(QStringLiteral("mouseVel")), 100),
                                   [self = QPointer<OrlenView>(this)](double value) {
                                     if (self) self->changeMouseVelocity(value);
                                   });
  mouseSlider->setObjectName(QStringLiteral("mouseSpeed"));
  shownMouseVel = settings.state().params.value(QStringLiteral("mouseVel"));
  KeyButton *p1 = key(QStringLiteral("P1"), kBrown, 130, 35);
  panelKeys.append(p1);
  return panelBox(0xFFEFEBE9, QSize(140, 200), QMargins(5, 5, 5, 5), "main2.mouseSpeed", kBrown, {mouseSlider, p1});
}

QWidget *OrlenView::modePad() {
  auto *stick = new DropdownItem([this](const QString &n, const QString &c) { changeStick(n, c); },
                                 QStringLiteral("stick"), orlenStickEmulate(), QString(), true);
  panelDropdowns.append(stick);
  KeyButton *p1 = key(QStringLiteral("P1"), 0xFFE91E63, 140, 35);
  panelKeys.append(p1);
  return panelBox(0xFFFCE4EC, QSize(150, 200), QMargins(5, 5, 5, 5), "main2.stickEmulation", kPink, {stick, p1});
}

QWidget *OrlenView::senseGW() {
  QList<QWidget *> rows;
  const QStringList names{QStringLiteral("senseFwd"), QStringLiteral("senseLeft"), QStringLiteral("senseBwd"),
                          QStringLiteral("senseRight")};
  for (qsizetype i = 0; i < names.size(); ++i) {
    // Rows of 37.5: the halves alternate so four rows add up to 150.
    rows.append(boxed(senseDropdown(names[i]), QSize(-1, i % 2 == 0 ? 38 : 37), QMargins(0, 0, 0, 6)));
  }
  return panelBox(0xFFFFE0B2, QSize(126, 210), QMargins(5, 20, 5, 5), "main2.sensitivity", 0xFFF57C00, rows);
}

QWidget *OrlenView::senseMouse() {
  QList<QWidget *> rows;
  for (const auto &[axis, name] : {std::pair{"X", "senseFwd"}, std::pair{"Y", "senseLeft"}})
    rows.append(axisRow(QString::fromLatin1(axis), kBrown, senseDropdown(QString::fromLatin1(name))));
  return panelBox(0xFFEFEBE9, QSize(138, 200), QMargins(5, 5, 5, 5), "main2.sensitivity", kBrown, rows);
}

QWidget *OrlenView::sensePad() {
  QList<QWidget *> rows;
  for (const auto &[axis, name] : {std::pair{"X ", "senseFwd"}, std::pair{"Y ", "senseLeft"},
                                   std::pair{"Z ", "senseBwd"}, std::pair{"Rz", "senseRight"}})
    rows.append(axisRow(QString::fromLatin1(axis), kPink, senseDropdown(QString::fromLatin1(name))));
  return panelBox(0xFFFCE4EC, QSize(125, 200), QMargins(5, 5, 5, 5), "main2.sensitivity", kPink, rows);
}

void OrlenView::showPanels(Panels panels) {
  if (modeRow) {
    // Later, not now: the redraw may come from inside one of the old row's controls.
    modeRow->hide();
    modeRowHolder->layout()->removeWidget(modeRow);
    modeRow->deleteLater();
  }
  panelKeys.clear();
  panelDropdowns.clear();
  panelTexts.clear();
  mouseSlider = nullptr;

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
  if (panels == Panels::Pad) upDownLayout->addWidget(stickPicture());
  layout->addWidget(upDown, 0, Qt::AlignTop);
  layout->addStretch(1);

  modeRowHolder->layout()->addWidget(modeRow);
  shownPanels = panels;
}

void OrlenView::retranslate() {
  texts.retranslate();
  panelTexts.retranslate();
}

void OrlenView::redraw() {
  const SettingsState &state = settings.state();
  const ParamTable &params = state.params;
  const int modeValue = params.value(QStringLiteral("mode"));
  const Panels panels = modeValue == 2 ? Panels::Mouse : modeValue == 3 ? Panels::Pad : Panels::GameWork;
  if (shownPanels != panels) showPanels(panels);

  // A stored value outside a list (255 from a device that never had it set) shows no entry.
  keyboard->setValue(arrayKeyboard().value(params.value(QStringLiteral("keyboard"))));
  channel->setValue(orlenChannel().value(params.value(QStringLiteral("channel"))));
  mode->setValue(orlenMode().value(modeValue));
  wheelVelocity->setValue(arrayWheelSpeed().value(params.value(QStringLiteral("wheelVel"))));
  for (DropdownItem *dropdown : std::as_const(panelDropdowns)) {
    const QString param =
        dropdown->objectName() == QLatin1String("stick") ? QStringLiteral("stickMode") : dropdown->objectName();
    const QStringList &items = param == QLatin1String("stickMode") ? orlenStickEmulate() : arraySensitivity();
    dropdown->setValue(items.value(params.value(param)));
  }
  if (mouseSlider) {
    // The slider keeps the user's position until the stored speed itself changes.
    const int mouseVel = params.value(QStringLiteral("mouseVel"));
    if (mouseVel != shownMouseVel) {
      const QSignalBlocker quiet(mouseSlider);
      mouseSlider->setValue(qBound(0, mouseVel, 100));
      shownMouseVel = mouseVel;
    }
  }

  for (KeyButton *k : std::as_const(gridKeys)) k->setCaption(state.keys.value(k->keyName()));
  for (KeyButton *k : std::as_const(panelKeys)) k->setCaption(state.keys.value(k->keyName()));
  presetList->showFiles(state.presetFileNames, state.selectedPreset);
  status->setText(state.statusMessage);
  if (overlay) overlay->setLoading(state.loading);
}

void OrlenView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (overlay) return;
  overlay = overlayForScreen(this);
  overlay->setLoading(settings.state().loading);
}

void OrlenView::write(std::optional<SettingWrite> setting) {
  if (setting) settings.settingWrite(std::move(*setting));
}

void OrlenView::selectPreset(int row) {
  panels::selectPreset(settings, row);
}

void OrlenView::loadPreset(int row) {
  panels::loadPreset(settings, row);
}

void OrlenView::changeChannel(const QString &, const QString &value) {
  settings.changeChannel(value);
}

void OrlenView::changeSense(const QString &name, const QString &label) {
  write(orlen::senseWrite(settings.state().params, name, label));
}

void OrlenView::changeStick(const QString &, const QString &label) {
  write(orlen::stickWrite(settings.state().params, label));
}

void OrlenView::changeMouseVelocity(double value) {
  write(orlen::mouseVelocityWrite(settings.state().params, value));
}

void OrlenView::changeWheelVelocity(const QString &, const QString &label) {
  write(orlen::wheelVelocityWrite(settings.state().params, label));
}

void OrlenView::changeMode(const QString &, const QString &label) {
  write(orlen::modeWrite(settings.state().params, label));
}

void OrlenView::changeRotation(bool on) {
  write(orlen::rotationWrite(settings.state().params, on));
}

void OrlenView::keyboardUpdate(const QString &, const QString &label) {
  write(orlen::keyboardWrite(label));
}
