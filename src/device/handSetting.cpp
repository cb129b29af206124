// The settings screen shared by pardel and wexan.
#include "device/handSetting.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "app/firmUpdate.h"
#include "common/pageStack.h"
#include "common/tables/modelTables.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/boxes.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/tn.h"
#include "device/deviceView.h"
#include "device/keyAssignment.h"
#include "device/keyButton.h"
#include "device/presetActions.h"
#include "device/presetPanel.h"
#include "editors/macroEditor.h"
#include "i18n/localeSettings.h"

namespace {

constexpr QRgb kBlackText = 0xDE000000;
constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr QRgb kPurple = 0xFF9C27B0;
constexpr QRgb kMenuRed = 0xFFE57373;
constexpr QRgb kBrown = 0xFF795548;
constexpr int kKeyWidth = 140;

QVBoxLayout *column(QWidget *owner) {
  auto *layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

QHBoxLayout *row(QWidget *owner) {
  auto *layout = new QHBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

// A box with a background colour and rounded corners; its own name keeps the sheet off its children.
QWidget *colouredBox(const QString &name, QRgb background, int radius, int borderWidth = 0, QRgb border = 0) {
  auto *box = new QWidget;
  box->setObjectName(name);
  box->setAttribute(Qt::WA_StyledBackground, true);
  QString sheet =
      QStringLiteral("QWidget#%1 { background: %2; border-radius: %3px;").arg(name, cssColor(background)).arg(radius);
  if (borderWidth > 0) sheet += QStringLiteral(" border: %1px solid %2;").arg(borderWidth).arg(cssColor(border));
  box->setStyleSheet(sheet + QStringLiteral(" }"));
  return box;
}

// A 720-wide bar of the right column holding a row of labels and drop-downs.
QWidget *settingBar(const QString &name, QRgb background, int height, QMargins padding, const QList<QWidget *> &items) {
  QWidget *bar = colouredBox(name, background, 5);
  QHBoxLayout *layout = row(bar);
  layout->setContentsMargins(padding);
  for (QWidget *item : items) layout->addWidget(item, 0, Qt::AlignVCenter);
  layout->addStretch(1);
  return boxed(bar, QSize(720, height), QMargins(5, 5, 5, 5));
}

}  // namespace

QWidget *handColumn(const QList<QWidget *> &items) {
  auto *holder = new QWidget;
  QVBoxLayout *layout = column(holder);
  for (QWidget *item : items) layout->addWidget(item, 0, Qt::AlignLeft);
  return holder;
}

QWidget *handRow(const QList<QWidget *> &items, Qt::Alignment alignment) {
  auto *holder = new QWidget;
  QHBoxLayout *layout = row(holder);
  for (QWidget *item : items) layout->addWidget(item, 0, alignment);
  return holder;
}

HandView::HandView(const HandScreen &kind, const QString &variant, const QString &port, QWidget *parent)
    : QWidget(parent),
      kind(kind),
      settings(kind.model().device(), variant, port, this, [this] { redraw(); }),
      variantName(variant) {
  QHBoxLayout *content = row(this);
  content->addWidget(buildLeftColumn(), 0, Qt::AlignTop);
  content->addWidget(buildRightColumn(), 0, Qt::AlignTop);
  content->addStretch(1);

  connect(&LocaleSettings::instance(), &LocaleSettings::localeChanged, this, [this] {
    retranslate();
    redraw();
  });
  retranslate();
  redraw();
  settings.start();
}

TN *HandView::text(const char *key, qreal size, int weight, QRgb color) {
  auto *label = new TN(QString(), size, weight, color);
  texts.append({label, key});
  return label;
}

QPushButton *HandView::button(const char *key, QRgb background, qreal textSize, int weight) {
  ButtonLook look;
  look.background = background;
  look.textSize = textSize;
  look.weight = weight;
  look.padding = QMargins(5, 5, 5, 5);
  QPushButton *b = raisedButton(QString(), look);
  buttonTexts.append({b, key});
  return b;
}

DropdownItem *HandView::dropdown(const QString &name, const QStringList &items,
                                 void (HandView::*operation)(const QString &, const QString &)) {
  return new DropdownItem([this, operation](const QString &n, const QString &c) { (this->*operation)(n, c); }, name,
                          items, QString(), true);
}

KeyButton *HandView::key(const QString &name, QRgb background, int height) {
  auto *k = new KeyButton(name, background, kKeyWidth, height);
  connect(k->button(), &QPushButton::clicked, this, [this, name] { pressKeyButton(settings.handle(), name); });
  keys.append(k);
  return k;
}

QWidget *HandView::modeJiggler() {
  QWidget *panel = colouredBox(QStringLiteral("jigglerPanel"), kind.jigglerBackground, 5);
  QVBoxLayout *content = column(panel);
  QWidget *title = padded(text("main2.jiggler", 14, 700, kBrown), QMargins(10, 5, 0, 0));
  content->addWidget(boxed(title, QSize(-1, 25), QMargins(5, 5, 5, 5)), 0, Qt::AlignLeft);
  jiggler = dropdown(QStringLiteral("jiggler"), kind.model().jiggler(), &HandView::jigglerUpdate);
  content->addWidget(padded(jiggler, QMargins(15, 5, 5, 5)), 0, Qt::AlignLeft);
  content->addStretch(1);
  return boxed(panel, QSize(140, 100), QMargins(5, 5, 5, 5));
}

QWidget *HandView::buildLeftColumn() {
  auto *left = new QWidget;
  left->setObjectName(QStringLiteral("leftColumn"));
  QVBoxLayout *content = column(left);
  content->addWidget(new DeviceView(settings.modelName(), variantName), 0, Qt::AlignLeft);

  // The preset panel.
  content->addWidget(padded(text("main2.presetFiles", 16, 500, kBlackText), QMargins(15, 0, 0, 0)), 0, Qt::AlignLeft);
  content->addWidget(padded(text("main2.presetFilesExp", 11, 400, kBlackText), QMargins(20, 0, 0, 0)), 0,
                     Qt::AlignLeft);
  QWidget *listBox = colouredBox(QStringLiteral("presetListBox"), 0x00000000, 5, 1, kBlackText);
  QVBoxLayout *listLayout = column(listBox);
  listLayout->setContentsMargins(5, 5, 5, 5);
  presetList = new PresetList;
  presetList->setObjectName(QStringLiteral("presetList"));
  presetList->setFrameShape(QFrame::NoFrame);
  presetList->setFont(tnFont(12, 400));
  connect(presetList, &PresetList::tapped, this, &HandView::selectPreset);
  connect(presetList, &PresetList::doubleTapped, this, &HandView::loadPreset);
  listLayout->addWidget(presetList);
  content->addWidget(boxed(listBox, QSize(250, 150), QMargins(15, 5, 5, 5)), 0, Qt::AlignLeft);

  struct PresetAction {
    const char *key;
    QString name;
    std::function<void(FrameHandle)> run;
  };
  const QList<PresetAction> presetActions{
      {"save", QStringLiteral("saveButton"), [](FrameHandle frame) { savePresetFile(frame); }},
      {"saveAs", QStringLiteral("saveAsButton"), [](FrameHandle frame) { saveAsPresetFile(frame); }},
      {"delete", QStringLiteral("deleteButton"), [](FrameHandle frame) { deletePresetFile(frame); }}};
  QList<QWidget *> presetButtons;
  for (qsizetype i = 0; i < presetActions.size(); ++i) {
    QPushButton *b = button(presetActions[i].key, 0xCC9C27B0, 14, 500);
    b->setObjectName(presetActions[i].name);
    connect(b, &QPushButton::clicked, this, [this, run = presetActions[i].run] { run(settings.handle()); });
    presetButtons.append(boxed(b, QSize(75, 25), QMargins(i == 0 ? 20 : 3, 3, 3, 3)));
  }
  content->addWidget(handRow(presetButtons, Qt::AlignVCenter), 0, Qt::AlignLeft);

  // The device menu.
  content->addWidget(padded(text("main2.deviceMenu", 16, 500, kBlackText), QMargins(15, 20, 0, 0)), 0, Qt::AlignLeft);
  QPushButton *firmware = button("main2.firmwareUpdate", kMenuRed, 12, 600);
  firmware->setObjectName(QStringLiteral("firmwareUpdateButton"));
  connect(firmware, &QPushButton::clicked, this, [this] {
    if (PageStack *stack = PageStack::of(this)) stack->push(new FirmUpdate(settings.portName(), settings.modelName()));
  });
  content->addWidget(boxed(firmware, QSize(140, 30), QMargins(15, 3, 3, 3)), 0, Qt::AlignLeft);
  QPushButton *macro = button("main2.macroEditor", kMenuRed, 12, 600);
  macro->setObjectName(QStringLiteral("macroEditorButton"));
  connect(macro, &QPushButton::clicked, this, [this] {
    SettingsState &state = settings.state();
    if (PageStack *stack = PageStack::of(this))
      stack->push(new MacroEditor(settings.portName(), settings.modelName(), state.labels, state.params));
  });
  QPushButton *clear = button("main2.allKeyClear", kMenuRed, 12, 600);
  clear->setObjectName(QStringLiteral("allKeyClearButton"));
  connect(clear, &QPushButton::clicked, this, [this] { allKeyClear(settings.handle()); });
  content->addWidget(
      handRow({boxed(macro, QSize(140, 30), QMargins(15, 3, 3, 3)), boxed(clear, QSize(130, 30), QMargins(3, 3, 3, 3))},
              Qt::AlignVCenter),
      0, Qt::AlignLeft);
  return left;
}

QWidget *HandView::buildRightColumn() {
  const HandModel &model = kind.model();
  auto *right = new QWidget;
  right->setObjectName(QStringLiteral("rightColumn"));
  QVBoxLayout *content = column(right);

  led = dropdown(QStringLiteral("led"), model.ledStatus(), &HandView::ledUpdate);
  keyboard = dropdown(QStringLiteral("keyboard"), arrayKeyboard(), &HandView::keyboardUpdate);
  content->addWidget(settingBar(QStringLiteral("ledBar"), 0xFFBBDEFB, 50, QMargins(10, 0, 0, 0),
                                {text("main2.ledCondition", 14, 700, kIndigo), led,
                                 text("main2.keyboardLayout", 14, 700, kIndigo), keyboard}),
                     0, Qt::AlignLeft);

  channel = dropdown(QStringLiteral("channel"), model.channels(), &HandView::changeChannel);
  ledColor = dropdown(QStringLiteral("ledColor"), model.ledColors(), &HandView::ledColorUpdate);
  wheelVelocity = dropdown(QStringLiteral("wheelVelocity"), arrayWheelSpeed(), &HandView::changeWheelVelocity);
  content->addWidget(
      settingBar(QStringLiteral("channelBar"), 0xFFEFD4F3, 50, QMargins(10, 0, 0, 0),
                 {text("main2.channel", 14, 700, kPurple), channel, text("main2.ledColor", 14, 700, kPurple), ledColor,
                  text("main2.scrollSpeed", 12, 700, kPurple), wheelVelocity}),
      0, Qt::AlignLeft);

  // The device has no mouse speed setting of its own on this screen: the system's is used.
  content->addWidget(settingBar(QStringLiteral("noteBar"), 0xFFE6DEDA, 40, QMargins(10, 10, 0, 10),
                                {text("main2.mouseSpeedOS", 14, 700, kBrown)}),
                     0, Qt::AlignLeft);

  // A device for the left hand is the right-hand one mirrored.
  content->addWidget(kind.keyGrid(*this, variantName != QLatin1String("rh")), 0, Qt::AlignLeft);

  status = new TN(QString(), 16, 400, 0xFFF44336);
  status->setObjectName(QStringLiteral("statusLine"));
  content->addWidget(padded(status, QMargins(25, 15, 0, 10)), 0, Qt::AlignLeft);
  return right;
}

void HandView::retranslate() {
  for (const auto &[label, key] : std::as_const(texts)) label->setText(qtTrId(key));
  for (const auto &[b, key] : std::as_const(buttonTexts)) b->setText(qtTrId(key));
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

  for (KeyButton *k : std::as_const(keys)) k->setCaption(state.keys.value(k->keyName()));
  presetList->showFiles(state.presetFileNames, state.selectedPreset);
  status->setText(state.statusMessage);
  if (overlay) overlay->setLoading(state.loading);
}

void HandView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (overlay) return;
  // The overlay covers the page body below the title bar, so the back control stays usable.
  QWidget *host = this;
  for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
    if (auto *frame = qobject_cast<BaseFrame *>(w)) {
      host = frame->bodyArea();
      break;
    }
  }
  overlay = new OverlayLoading(host);
  overlay->setLoading(settings.state().loading);
}

void HandView::write(std::optional<SettingWrite> setting) {
  if (setting) settings.settingWrite(std::move(*setting));
}

void HandView::selectPreset(int row) {
  settings.state().selectedPreset = row;
  redraw();
}

void HandView::loadPreset(int row) {
  selectPreset(row);
  readPresetFile(settings.handle());
  redraw();
}

void HandView::changeChannel(const QString &, const QString &value) {
  settings.changeChannel(value);
}

void HandView::ledUpdate(const QString &name, const QString &label) {
  write(hand::ledWrite(kind.model(), name, label));
}

void HandView::ledColorUpdate(const QString &, const QString &label) {
  write(hand::ledColorWrite(kind.model(), settings.state().params, label));
}

void HandView::keyboardUpdate(const QString &, const QString &label) {
  write(hand::keyboardWrite(label));
}

void HandView::changeWheelVelocity(const QString &, const QString &label) {
  write(hand::wheelVelocityWrite(settings.state().params, label));
}

void HandView::jigglerUpdate(const QString &name, const QString &label) {
  write(hand::jigglerWrite(kind.model(), settings.state().params, name, label));
}

void HandView::changeMouseVelocity(double value) {
  write(hand::mouseVelocityWrite(settings.state().params, value));
}
