// The orlen settings screen.
#include "device/orlenSetting.h"

#include "app/firmUpdate.h"
#include "common/pageStack.h"
#include "common/tables/modelTables.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/boxes.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/sliderDebounce.h"
#include "common/widgets/tn.h"
#include "device/deviceView.h"
#include "device/keyAssignment.h"
#include "device/keyButton.h"
#include "device/models/orlenModel.h"
#include "device/presetActions.h"
#include "device/presetPanel.h"
#include "editors/stickAdjust.h"
#include "i18n/localeSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace {

constexpr QRgb kBlackText = 0xDE000000;
constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr QRgb kPurple = 0xFF9C27B0;
constexpr QRgb kMenuRed = 0xFFE57373;
constexpr QRgb kBrown = 0xFF795548;
constexpr QRgb kPink = 0xFFF06292;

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

// The stick picture, scaled to cover its box and cut at the edges that do not fit.
class CoverPicture : public QWidget {
 public:
  CoverPicture(const QString &path, QSize size) : picture(assetPixmap(path)) {
    setObjectName(QStringLiteral("stickPicture"));
    setFixedSize(size);
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF source = picture.size();
    const qreal scale = qMax(width() / source.width(), height() / source.height());
    const QSizeF shown(width() / scale, height() / scale);
    painter.drawPixmap(rect(), picture,
                       QRectF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2,
                              shown.width(), shown.height()));
  }

 private:
  QPixmap picture;
};

}  // namespace

OrlenView::OrlenView(const QString &model, const QString &variant, const QString &port, QWidget *parent)
    : QWidget(parent), settings(orlenModel(), variant, port, this, [this] { redraw(); }), variantName(variant) {
  Q_UNUSED(model);
  setObjectName(QStringLiteral("orlenView"));
  auto *layout = row(this);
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

TN *OrlenView::text(const char *key, qreal size, int weight, QRgb color) {
  auto *label = new TN(QString(), size, weight, color);
  texts.append({label, key});
  return label;
}

QPushButton *OrlenView::button(const char *key, QRgb background, qreal textSize, int weight, QMargins padding) {
  ButtonLook look;
  look.background = background;
  look.textSize = textSize;
  look.weight = weight;
  look.padding = padding;
  QPushButton *b = raisedButton(QString(), look);
  buttonTexts.append({b, key});
  return b;
}

KeyButton *OrlenView::key(const QString &name, QRgb background, int width, int height) {
  auto *k = new KeyButton(name, background, width, height);
  connect(k->button(), &QPushButton::clicked, this, [this, name] { pressKeyButton(settings.handle(), name); });
  return k;
}

QWidget *OrlenView::buildLeftColumn() {
  auto *left = new QWidget;
  left->setObjectName(QStringLiteral("leftColumn"));
  QVBoxLayout *layout = column(left);
  layout->addWidget(new DeviceView(settings.modelName(), variantName), 0, Qt::AlignLeft);

  // The preset panel.
  layout->addWidget(padded(text("main2.presetFiles", 16, 500, kBlackText), QMargins(15, 0, 0, 0)), 0, Qt::AlignLeft);
  layout->addWidget(padded(text("main2.presetFilesExp", 11, 400, kBlackText), QMargins(20, 0, 0, 0)), 0, Qt::AlignLeft);
  QWidget *listBox = colouredBox(QStringLiteral("presetListBox"), 0x00000000, 5, 1, kBlackText);
  auto *listLayout = column(listBox);
  listLayout->setContentsMargins(5, 5, 5, 5);
  presetList = new PresetList;
  presetList->setObjectName(QStringLiteral("presetList"));
  presetList->setFrameShape(QFrame::NoFrame);
  presetList->setFont(tnFont(12, 400));
  connect(presetList, &PresetList::tapped, this, &OrlenView::selectPreset);
  connect(presetList, &PresetList::doubleTapped, this, &OrlenView::loadPreset);
  listLayout->addWidget(presetList);
  layout->addWidget(boxed(listBox, QSize(250, 150), QMargins(15, 5, 5, 5)), 0, Qt::AlignLeft);

  auto *presetButtons = new QWidget;
  QHBoxLayout *presetRow = row(presetButtons);
  const QMargins presetPadding(5, 5, 5, 5);
  struct PresetAction {
    const char *key;
    QString name;
    std::function<void(FrameHandle)> run;
  };
  const QList<PresetAction> presetActions{
      {"save", QStringLiteral("saveButton"), [](FrameHandle frame) { savePresetFile(frame); }},
      {"saveAs", QStringLiteral("saveAsButton"), [](FrameHandle frame) { saveAsPresetFile(frame); }},
      {"delete", QStringLiteral("deleteButton"), [](FrameHandle frame) { deletePresetFile(frame); }}};
  for (qsizetype i = 0; i < presetActions.size(); ++i) {
    QPushButton *b = button(presetActions[i].key, 0xCC9C27B0, 14, 500, presetPadding);
    b->setObjectName(presetActions[i].name);
    connect(b, &QPushButton::clicked, this, [this, run = presetActions[i].run] { run(settings.handle()); });
    presetRow->addWidget(boxed(b, QSize(75, 25), QMargins(i == 0 ? 20 : 3, 3, 3, 3)), 0, Qt::AlignVCenter);
  }
  layout->addWidget(presetButtons, 0, Qt::AlignLeft);

  layout->addWidget(padded(text("main2.deviceMenu", 16, 500, kBlackText), QMargins(15, 20, 0, 0)), 0, Qt::AlignLeft);
  const QMargins menuPadding(5, 5, 5, 5);
  QPushButton *firmware = button("main2.firmwareUpdate", kMenuRed, 12, 600, menuPadding);
  firmware->setObjectName(QStringLiteral("firmwareUpdateButton"));
  connect(firmware, &QPushButton::clicked, this, [this] {
    if (PageStack *stack = PageStack::of(this)) stack->push(new FirmUpdate(settings.portName(), settings.modelName()));
  });
  QPushButton *stick = button("main2.stickAdjustment", kMenuRed, 12, 600, menuPadding);
  stick->setObjectName(QStringLiteral("stickAdjustmentButton"));
  connect(stick, &QPushButton::clicked, this, [this] {
    if (PageStack *stack = PageStack::of(this))
      stack->push(new StickAdjust(settings.portName(), settings.modelName(), settings.state().params));
  });
  auto *menuRow = new QWidget;
  QHBoxLayout *menuLayout = row(menuRow);
  menuLayout->addWidget(boxed(firmware, QSize(140, 30), QMargins(15, 3, 3, 3)));
  menuLayout->addWidget(boxed(stick, QSize(130, 30), QMargins(3, 3, 3, 3)));
  layout->addWidget(menuRow, 0, Qt::AlignLeft);
  QPushButton *clear = button("main2.allKeyClear", kMenuRed, 12, 600, menuPadding);
  clear->setObjectName(QStringLiteral("allKeyClearButton"));
  connect(clear, &QPushButton::clicked, this, [this] { allKeyClear(settings.handle()); });
  layout->addWidget(boxed(clear, QSize(130, 30), QMargins(15, 3, 3, 3)), 0, Qt::AlignLeft);
  return left;
}

QWidget *OrlenView::settingBar(QRgb background, const QList<QWidget *> &items) {
  QWidget *bar = colouredBox(QStringLiteral("settingBar"), background, 5);
  QHBoxLayout *layout = row(bar);
  layout->setContentsMargins(10, 0, 0, 0);
  for (QWidget *item : items) layout->addWidget(item, 0, Qt::AlignVCenter);
  layout->addStretch(1);
  return boxed(bar, QSize(720, 50), QMargins(5, 5, 5, 5));
}

QWidget *OrlenView::buildRightColumn() {
  auto *right = new QWidget;
  right->setObjectName(QStringLiteral("rightColumn"));
  QVBoxLayout *layout = column(right);

  keyboard = new DropdownItem([this](const QString &n, const QString &c) { keyboardUpdate(n, c); },
                              QStringLiteral("keyboard"), arrayKeyboard(), QString(), true);
  layout->addWidget(settingBar(0xFFBBDEFB, {text("main2.keyboardLayout", 14, 700, kIndigo), keyboard}));

  channel = new DropdownItem([this](const QString &n, const QString &c) { changeChannel(n, c); },
                             QStringLiteral("channel"), orlenChannel(), QString(), true);
  mode = new DropdownItem([this](const QString &n, const QString &c) { changeMode(n, c); }, QStringLiteral("mode"),
                          orlenMode(), QString(), true);
  wheelVelocity = new DropdownItem([this](const QString &n, const QString &c) { changeWheelVelocity(n, c); },
                                   QStringLiteral("wheelVelocity"), arrayWheelSpeed(), QString(), true);
  layout->addWidget(
      settingBar(0xFFEFD4F3, {text("main2.channel", 14, 700, kPurple), channel, text("main2.mode", 14, 700, kPurple),
                              mode, text("main2.scrollSpeed", 12, 700, kPurple), wheelVelocity}));

  // With "flip" the device is held the other way round: each row runs from its fifth key back.
  const bool flip = variantName != QLatin1String("std");
  const QStringList &names = arrayOrlenFunction();
  for (int r = 0; r < 3; ++r) {
    auto *gridRow = new QWidget;
    QHBoxLayout *rowLayout = row(gridRow);
    for (int i = 0; i < 5; ++i) {
      const int position = flip ? 5 * r + 4 - i : 5 * r + i;
      KeyButton *k = key(names.at(position), kIndigo, 140, flip ? 40 : 35);
      gridKeys.append(k);
      rowLayout->addWidget(k);
    }
    layout->addWidget(gridRow, 0, Qt::AlignLeft);
  }

  modeRowHolder = new QWidget;
  modeRowHolder->setObjectName(QStringLiteral("modeRow"));
  column(modeRowHolder);
  layout->addWidget(modeRowHolder, 0, Qt::AlignLeft);

  status = new TN(QString(), 16, 400, 0xFFF44336);
  status->setObjectName(QStringLiteral("statusLine"));
  layout->addWidget(padded(status, QMargins(25, 15, 0, 10)), 0, Qt::AlignLeft);
  return right;
}

QWidget *OrlenView::panelBox(QRgb background, QSize size, QMargins margin, const char *title, QRgb titleColor,
                             const QList<QWidget *> &contents) {
  QWidget *box = colouredBox(QStringLiteral("panel"), background, 5);
  QVBoxLayout *layout = column(box);
  auto *heading = new TN(QString(), 14, 700, titleColor);
  panelTexts.append({heading, title});
  QWidget *strip = padded(heading, QMargins(10, 5, 0, 0));
  layout->addWidget(boxed(strip, QSize(-1, 25), QMargins(5, 5, 5, 5)));
  for (QWidget *item : contents) layout->addWidget(item, 0, Qt::AlignLeft);
  layout->addStretch(1);
  return boxed(box, size, margin);
}

DropdownItem *OrlenView::senseDropdown(const QString &name) {
  auto *dropdown = new DropdownItem([this](const QString &n, const QString &c) { changeSense(n, c); }, name,
                                    arraySensitivity(), QString(), true);
  panelDropdowns.append(dropdown);
  return dropdown;
}

QWidget *OrlenView::modeGW() {
  auto *panel = new QWidget;
  QVBoxLayout *layout = column(panel);
  for (const char *name : {"P1", "Fwd", "Left", "Bwd", "Right"}) {
    KeyButton *k = key(QString::fromLatin1(name), 0xFFFF9800, 150, 40);
    panelKeys.append(k);
    layout->addWidget(k);
  }
  return panel;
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
  for (const auto &[axis, name] : {std::pair{"X", "senseFwd"}, std::pair{"Y", "senseLeft"}}) {
    auto *axisRow = new QWidget;
    QHBoxLayout *layout = row(axisRow);
    layout->addWidget(padded(new TN(QString::fromLatin1(axis), 14, 700, kBrown), QMargins(10, 0, 0, 0)));
    layout->addWidget(senseDropdown(QString::fromLatin1(name)));
    rows.append(axisRow);
  }
  return panelBox(0xFFEFEBE9, QSize(138, 200), QMargins(5, 5, 5, 5), "main2.sensitivity", kBrown, rows);
}

QWidget *OrlenView::sensePad() {
  QList<QWidget *> rows;
  for (const auto &[axis, name] : {std::pair{"X ", "senseFwd"}, std::pair{"Y ", "senseLeft"},
                                   std::pair{"Z ", "senseBwd"}, std::pair{"Rz", "senseRight"}}) {
    auto *axisRow = new QWidget;
    QHBoxLayout *layout = row(axisRow);
    layout->addWidget(padded(new TN(QString::fromLatin1(axis), 14, 700, kPink), QMargins(10, 0, 0, 0)));
    layout->addWidget(senseDropdown(QString::fromLatin1(name)));
    rows.append(axisRow);
  }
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
  QHBoxLayout *layout = row(modeRow);
  QWidget *modePanel = panels == Panels::Mouse ? modeMouse() : panels == Panels::Pad ? modePad() : modeGW();
  QWidget *sensePanel = panels == Panels::Mouse ? senseMouse() : panels == Panels::Pad ? sensePad() : senseGW();
  layout->addWidget(modePanel, 0, Qt::AlignTop);
  layout->addWidget(sensePanel, 0, Qt::AlignTop);

  auto *upDown = new QWidget;
  QVBoxLayout *upDownLayout = column(upDown);
  for (const char *name : {"Up", "Down"}) {
    KeyButton *k = key(QString::fromLatin1(name), kPurple, 140, 35);
    panelKeys.append(k);
    upDownLayout->addWidget(k);
  }
  if (panels == Panels::Pad)
    upDownLayout->addWidget(boxed(new CoverPicture(QStringLiteral("asset/img/stick-view.png"), QSize(133, 83)),
                                  QSize(133, 83), QMargins(3, 30, 0, 0)));
  layout->addWidget(upDown, 0, Qt::AlignTop);
  layout->addStretch(1);

  modeRowHolder->layout()->addWidget(modeRow);
  shownPanels = panels;
  for (const auto &[label, key] : std::as_const(panelTexts)) label->setText(qtTrId(key));
}

void OrlenView::retranslate() {
  for (const auto &[label, key] : std::as_const(texts)) label->setText(qtTrId(key));
  for (const auto &[b, key] : std::as_const(buttonTexts)) b->setText(qtTrId(key));
  for (const auto &[label, key] : std::as_const(panelTexts)) label->setText(qtTrId(key));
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

void OrlenView::write(std::optional<SettingWrite> setting) {
  if (setting) settings.settingWrite(std::move(*setting));
}

void OrlenView::selectPreset(int row) {
  settings.state().selectedPreset = row;
  redraw();
}

void OrlenView::loadPreset(int row) {
  selectPreset(row);
  readPresetFile(settings.handle());
  redraw();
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
