// The kivra settings screen.
#include "device/kivraSetting.h"

#include "app/firmUpdate.h"
#include "common/tables/modelTables.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/tn.h"
#include "device/deviceView.h"
#include "device/keyAssignment.h"
#include "device/keyButton.h"
#include "device/models/kivraModel.h"
#include "device/presetPanel.h"
#include "editors/macroEditor.h"
#include "i18n/localeSettings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace panels;

namespace {

constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr QRgb kPurple = 0xFF9C27B0;

}  // namespace

KivraView::KivraView(const QString &model, const QString &variant, const QString &port, QWidget *parent)
    : QWidget(parent), settings(kivraModel(), variant, port, this, [this] { redraw(); }), variantName(variant) {
  Q_UNUSED(model);
  setObjectName(QStringLiteral("kivraView"));
  auto *layout = rowLayout(this);
  layout->addWidget(buildLeftColumn(), 0, Qt::AlignTop);
  layout->addWidget(buildRightColumn(), 0, Qt::AlignTop);
  layout->addStretch(1);

  connect(&LocaleSettings::instance(), &LocaleSettings::localeChanged, this, [this] {
    texts.retranslate();
    redraw();
  });
  redraw();
  settings.start();
}

QWidget *KivraView::buildLeftColumn() {
  auto *left = new QWidget;
  left->setObjectName(QStringLiteral("leftColumn"));
  QVBoxLayout *layout = columnLayout(left);
  layout->addWidget(new DeviceView(settings.modelName(), variantName), 0, Qt::AlignLeft);
  presetList = addPresetPanel(
      layout, texts, settings, this, [this](int row) { selectPreset(row); }, [this](int row) { loadPreset(row); });

  layout->addWidget(deviceMenuTitle(texts), 0, Qt::AlignLeft);
  layout->addWidget(menuButton(texts, "main2.firmwareUpdate", QStringLiteral("firmwareUpdateButton"), QSize(140, 30),
                               QMargins(15, 3, 3, 3), this,
                               [this] { pushPage(this, new FirmUpdate(settings.portName(), settings.modelName())); }),
                    0, Qt::AlignLeft);
  QWidget *macro = menuButton(
      texts, "main2.macroEditor", QStringLiteral("macroEditorButton"), QSize(130, 30), QMargins(15, 3, 3, 3), this,
      [this] {
        const SettingsState &state = settings.state();
        pushPage(this, new MacroEditor(settings.portName(), settings.modelName(), state.labels, state.params));
      });
  QWidget *clear = menuButton(texts, "main2.allKeyClear", QStringLiteral("allKeyClearButton"), QSize(130, 30),
                              QMargins(3, 3, 3, 3), this, [this] { allKeyClear(settings.handle()); });
  layout->addWidget(widgetRow({macro, clear}), 0, Qt::AlignLeft);
  return left;
}

QWidget *KivraView::buildRightColumn() {
  auto *right = new QWidget;
  right->setObjectName(QStringLiteral("rightColumn"));
  QVBoxLayout *layout = columnLayout(right);

  keyboard = new DropdownItem([this](const QString &n, const QString &c) { keyboardUpdate(n, c); },
                              QStringLiteral("keyboard"), arrayKeyboard(), QString(), true);
  layout->addWidget(settingBar(0xFFBBDEFB, {texts.text("main2.keyboardLayout", 14, 700, kIndigo), keyboard}));
  wheelVelocity = new DropdownItem([this](const QString &n, const QString &c) { changeWheelVelocity(n, c); },
                                   QStringLiteral("wheelVelocity"), arrayWheelSpeed(), QString(), true);
  layout->addWidget(settingBar(0xFFEFD4F3, {texts.text("main2.scrollSpeed", 12, 700, kPurple), wheelVelocity}));

  // One row, "1" to "5" from the left whichever way the device is held.
  QList<QWidget *> row;
  for (const QString &name : arrayKivraFunction()) {
    auto *k = new KeyButton(name, kIndigo, 140, 40);
    // The caption in the button's own text style rather than the screens' smaller key text.
    k->button()->setFont(tnFont(14, 500));
    connect(k->button(), &QPushButton::clicked, this, [this, name] { pressKeyButton(settings.handle(), name); });
    keys.append(k);
    row.append(k);
  }
  layout->addWidget(widgetRow(row), 0, Qt::AlignLeft);

  status = new TN(QString(), 16, 400, 0xFFF44336);
  status->setObjectName(QStringLiteral("statusLine"));
  layout->addWidget(padded(status, QMargins(25, 30, 0, 10)), 0, Qt::AlignLeft);
  return right;
}

void KivraView::redraw() {
  const SettingsState &state = settings.state();
  const ParamTable &params = state.params;
  // A stored value outside a list (65535 while a query went unanswered) shows no entry.
  keyboard->setValue(arrayKeyboard().value(params.value(QStringLiteral("keyboard"))));
  wheelVelocity->setValue(arrayWheelSpeed().value(params.value(QStringLiteral("wheelVel"))));
  for (KeyButton *k : std::as_const(keys)) k->setCaption(state.keys.value(k->keyName()));
  presetList->showFiles(state.presetFileNames, state.selectedPreset);
  status->setText(state.statusMessage);
  if (overlay) overlay->setLoading(state.loading);
}

void KivraView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (overlay) return;
  overlay = overlayForScreen(this);
  overlay->setLoading(settings.state().loading);
}

void KivraView::write(std::optional<SettingWrite> setting) {
  if (setting) settings.settingWrite(std::move(*setting));
}

void KivraView::selectPreset(int row) {
  panels::selectPreset(settings, row);
}

void KivraView::loadPreset(int row) {
  panels::loadPreset(settings, row);
}

void KivraView::changeWheelVelocity(const QString &, const QString &label) {
  write(kivra::wheelVelocityWrite(label));
}

void KivraView::keyboardUpdate(const QString &, const QString &label) {
  write(kivra::keyboardWrite(label));
}
