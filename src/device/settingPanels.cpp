// Widget pieces the model settings screens share.
#include "device/settingPanels.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/baseFrame.h"
#include "common/widgets/coverPicture.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/sliderDebounce.h"
#include "common/widgets/tn.h"
#include "device/keyAssignment.h"
#include "device/keyButton.h"
#include "device/presetPanel.h"
#include "device/settingsFrame.h"
#include "i18n/localeSettings.h"

namespace {

// Status text red, keyboard layout bar background, title indigo; the check mark's square is
// kCheckSize across inside a widget kCheckBox across.
constexpr QRgb kStatusRed = 0xFFF44336;
constexpr QRgb kLayoutBar = 0xFFBBDEFB;
constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr int kCheckSize = 18;
constexpr int kCheckBox = 24;

}  // namespace

namespace panels {

// The layout is installed on owner with no margins or spacing; callers add their own padding.
QVBoxLayout *columnLayout(QWidget *owner) {
  auto *layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

QHBoxLayout *rowLayout(QWidget *owner) {
  auto *layout = new QHBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

// The object name selector keeps the background and border off child widgets, and
// WA_StyledBackground makes a plain QWidget paint its sheet. Example: name "bar", radius 5, no
// border gives "QWidget#bar { background: …; border-radius: 5px; }".
QWidget *colouredBox(const QString &name, QRgb background, int radius, int borderWidth, QRgb border) {
  auto *box = new QWidget;
  box->setObjectName(name);
  box->setAttribute(Qt::WA_StyledBackground, true);
  QString sheet =
      QStringLiteral("QWidget#%1 { background: %2; border-radius: %3px;").arg(name, cssColor(background)).arg(radius);
  if (borderWidth > 0) sheet += QStringLiteral(" border: %1px solid %2;").arg(borderWidth).arg(cssColor(border));
  box->setStyleSheet(sheet + QStringLiteral(" }"));
  return box;
}

QWidget *stickPicture(QSize size) {
  auto *picture = new CoverPicture(QStringLiteral("asset/img/stick-view.png"), size);
  picture->setObjectName(QStringLiteral("stickPicture"));
  return picture;
}

QWidget *upDownStickPicture() {
  // The picture and its box share the size 133 by 83, with margins of 3 at the left and 30 at the
  // top.
  return boxed(stickPicture(QSize(133, 83)), QSize(133, 83), QMargins(3, 30, 0, 0));
}

// The label is recorded with its key and untranslated prefix, so that retranslate can rebuild the
// text as prefix plus the new translation.
TN *ScreenTexts::text(const char *key, qreal size, int weight, QRgb color, const QString &prefix) {
  auto *label = new TN(prefix + qtTrId(key), size, weight, color);
  texts.append({label, key, prefix});
  return label;
}

QPushButton *ScreenTexts::button(const char *key, const ButtonLook &look) {
  QPushButton *b = raisedButton(qtTrId(key), look);
  buttons.append({b, key});
  return b;
}

// Entries whose label or button is null are skipped.
void ScreenTexts::retranslate() const {
  for (const Text &t : texts)
    if (t.label) t.label->setText(t.prefix + qtTrId(t.key));
  for (const Button &b : buttons)
    if (b.button) b.button->setText(qtTrId(b.key));
}

// This only forgets the entries; the widgets stay with their parents. Call it when the widgets it
// recorded are replaced, before recording new ones.
void ScreenTexts::clear() {
  texts.clear();
  buttons.clear();
}

// Items are centred vertically and packed to the left by the stretch, inside a bar 720 wide with 5
// on every side.
QWidget *settingBar(QRgb background, const QList<QWidget *> &items, const QString &name, int height, QMargins padding) {
  QWidget *bar = colouredBox(name, background, 5);
  QHBoxLayout *layout = rowLayout(bar);
  layout->setContentsMargins(padding);
  for (QWidget *item : items) layout->addWidget(item, 0, Qt::AlignVCenter);
  layout->addStretch(1);
  return boxed(bar, QSize(720, height), QMargins(5, 5, 5, 5));
}

// The leading widgets come before the "keyboard layout" caption and the dropdown.
QWidget *keyboardLayoutBar(ScreenTexts &texts, DropdownItem *keyboard, const QList<QWidget *> &leading,
                           const QString &name) {
  return settingBar(kLayoutBar,
                    leading + QList<QWidget *>{texts.text("main2.keyboardLayout", 14, 700, kIndigo), keyboard}, name);
}

QWidget *titleStrip(TN *title, int height, QMargins margin, QMargins padding) {
  return boxed(padded(title, padding), QSize(-1, height), margin);
}

// The parts are stacked left-aligned, and the closing stretch keeps them at the top of the fixed
// size.
QWidget *panelBox(QRgb background, QSize size, QMargins margin, const QList<QWidget *> &parts, const QString &name) {
  QWidget *box = colouredBox(name, background, 5);
  QVBoxLayout *layout = columnLayout(box);
  for (QWidget *part : parts) layout->addWidget(part, 0, Qt::AlignLeft);
  layout->addStretch(1);
  return boxed(box, size, margin);
}

QWidget *titledPanelBox(ScreenTexts &texts, QRgb background, QSize size, QMargins margin, const char *title,
                        QRgb titleColor, const QList<QWidget *> &parts) {
  // The translated title strip is put above the given parts.
  return panelBox(background, size, margin,
                  QList<QWidget *>{titleStrip(texts.text(title, 14, 700, titleColor))} + parts);
}

QWidget *axisRow(const QString &axis, QRgb color, QWidget *dropdown) {
  auto *axisRow = new QWidget;
  QHBoxLayout *layout = rowLayout(axisRow);
  // The axis letter is indented 10 from the left, ahead of its dropdown.
  layout->addWidget(padded(new TN(axis, 14, 700, color), QMargins(10, 0, 0, 0)));
  layout->addWidget(dropdown);
  return axisRow;
}

QWidget *widgetRow(const QList<QWidget *> &items, Qt::Alignment alignment) {
  auto *holder = new QWidget;
  QHBoxLayout *layout = rowLayout(holder);
  for (QWidget *item : items) layout->addWidget(item, 0, alignment);
  return holder;
}

QWidget *widgetColumn(const QList<QWidget *> &items) {
  auto *holder = new QWidget;
  QVBoxLayout *layout = columnLayout(holder);
  for (QWidget *item : items) layout->addWidget(item, 0, Qt::AlignLeft);
  return holder;
}

// Both columns sit at the top, and the trailing stretch keeps them at the left when the screen is
// wider.
void layOutColumns(QWidget *screen, QWidget *left, QWidget *right) {
  QHBoxLayout *layout = rowLayout(screen);
  layout->addWidget(left, 0, Qt::AlignTop);
  layout->addWidget(right, 0, Qt::AlignTop);
  layout->addStretch(1);
}

// The screen is the connection's context, so the link ends with it; the listed ScreenTexts must
// live as long as the screen. Texts are retranslated before redraw, so the redraw sees the new
// language.
void followLanguage(QWidget *screen, const QList<ScreenTexts *> &texts, std::function<void()> redraw) {
  QObject::connect(&LocaleSettings::instance(), &LocaleSettings::localeChanged, screen,
                   [texts, redraw = std::move(redraw)] {
                     for (const ScreenTexts *t : texts) t->retranslate();
                     redraw();
                   });
}

// The name is captured by value, so each button presses its own key through a fresh frame handle.
KeyButton *keyButton(SettingsFrame &frame, QObject *context, const QString &name, QRgb background, int width,
                     int height) {
  auto *k = new KeyButton(name, background, width, height);
  // The frame lives as long as the screen, which is the context: it outlives every press.
  QObject::connect(k->button(), &QPushButton::clicked, context,
                   [&frame, name] { pressKeyButton(frame.handle(), name); });
  return k;
}

// Nothing is sent when the model produced no write.
void writeSetting(SettingsFrame &frame, std::optional<SettingWrite> write) {
  if (write) frame.settingWrite(std::move(*write));
}

// The widget is hidden at once and taken out of the holder's layout, which must exist, then
// deleted once pending events are done.
void retire(QWidget *holder, QWidget *shown) {
  shown->hide();
  holder->layout()->removeWidget(shown);
  shown->deleteLater();
}

// The slider is clamped to 0 to 100, but shown keeps the raw value. Example: 150 shows as 100 and
// is remembered as 150, so follow(150) changes nothing.
SliderDebounce *MouseSpeed::make(int mouseVel, std::function<void(double)> report) {
  slider = new SliderDebounce(qBound(0, mouseVel, 100), std::move(report));
  slider->setObjectName(QStringLiteral("mouseSpeed"));
  shown = mouseVel;
  return slider;
}

void MouseSpeed::follow(int mouseVel) {
  // Before make, or with an unchanged value, nothing happens.
  if (!slider || mouseVel == shown) return;
  // The blocker keeps the programmatic move from reaching the report callback, so a redraw never
  // writes back to the device.
  const QSignalBlocker quiet(slider);
  slider->setValue(qBound(0, mouseVel, 100));
  shown = mouseVel;
}

void showCaptions(const QList<KeyButton *> &keys, const KeyTable &table) {
  // A key absent from the table gets an empty caption.
  for (KeyButton *k : keys) k->setCaption(table.value(k->keyName()));
}

// This must run, and presetList must be set, before redraw, which uses both without checks.
QWidget *CommonParts::statusLine(QMargins padding) {
  status = new TN(QString(), 16, 400, kStatusRed);
  status->setObjectName(QStringLiteral("statusLine"));
  return padded(status, padding);
}

void CommonParts::redraw(const SettingsState &state) const {
  presetList->showFiles(state.presetFileNames, state.selectedPreset);
  status->setText(state.statusMessage);
  // The overlay exists only after showOverlay; until then loading is not shown.
  if (overlay) overlay->setLoading(state.loading);
}

void CommonParts::showOverlay(QWidget *screen, const SettingsState &state) {
  // The overlay is created once; later calls do nothing.
  if (overlay) return;
  overlay = overlayForScreen(screen);
  overlay->setLoading(state.loading);
}

OverlayLoading *overlayForScreen(QWidget *screen) {
  QWidget *host = screen;
  // The nearest BaseFrame ancestor hosts the overlay over its body area; with none, the screen
  // itself hosts it. This needs the screen to be parented already.
  for (QWidget *w = screen->parentWidget(); w; w = w->parentWidget()) {
    if (auto *frame = qobject_cast<BaseFrame *>(w)) {
      host = frame->bodyArea();
      break;
    }
  }
  return new OverlayLoading(host);
}

ControlledCheck::ControlledCheck(QRgb tickedFill, QRgb untickedFill, std::function<void(bool)> onChange,
                                 QWidget *parent)
    : QAbstractButton(parent), tickedFill(tickedFill), untickedFill(untickedFill) {
  setCursor(Qt::PointingHandCursor);
  setFixedSize(kCheckBox, kCheckBox);
  // A click reports the opposite of the current state without changing it; the box changes only
  // when the owner calls setTicked.
  connect(this, &QAbstractButton::clicked, this, [this, report = std::move(onChange)] {
    if (report) report(!on);
  });
}

void ControlledCheck::setTicked(bool ticked) {
  // A repaint is asked for only when the state changes.
  if (on == ticked) return;
  on = ticked;
  update();
}

QSize ControlledCheck::sizeHint() const {
  return QSize(kCheckBox, kCheckBox);
}

void ControlledCheck::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The square is centred in the widget: (24 − 18) / 2 puts it 3 in from each edge.
  const QRectF square((width() - kCheckSize) / 2.0, (height() - kCheckSize) / 2.0, kCheckSize, kCheckSize);
  if (on) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(tickedFill));
    p.drawRoundedRect(square, 2, 2);
    QPen tick(Qt::white, 2);
    tick.setCapStyle(Qt::RoundCap);
    tick.setJoinStyle(Qt::RoundJoin);
    p.setPen(tick);
    QPainterPath path;
    // Relative to the 18 square, the tick runs from (4, 9) down to (7.5, 13) and up to (14, 5).
    path.moveTo(square.left() + 4, square.center().y());
    path.lineTo(square.left() + 7.5, square.bottom() - 5);
    path.lineTo(square.right() - 4, square.top() + 5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  } else {
    // The unticked box keeps its outline and fill in the one colour it is given.
    p.setPen(QPen(QColor::fromRgba(untickedFill), 2));
    p.setBrush(QColor::fromRgba(untickedFill));
    // The square is inset by 1 so that the 2-wide pen stays inside the 18 square.
    p.drawRoundedRect(square.adjusted(1, 1, -1, -1), 1, 1);
  }
}

}  // namespace panels
