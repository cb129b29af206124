// The kivra settings screen.
#include "device/kivraSetting.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "common/tables/modelTables.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/tn.h"
#include "device/keyButton.h"
#include "device/models/kivraModel.h"

using namespace panels;

namespace {

// Background shared by the five function-key buttons in the right column.
constexpr QRgb kIndigo = 0xFF3F51B5;
// Caption colour for the scroll-speed label; the bar behind it takes its own background value
// inline.
constexpr QRgb kPurple = 0xFF9C27B0;

}  // namespace

// The model name is unused because the table comes from kivraModel(). parts receives redraw as its
// callback, and redraw reads keyboard and wheelVelocity, which only buildRightColumn assigns.
KivraView::KivraView(const QString &model, const QString &variant, const QString &port, QWidget *parent)
    : QWidget(parent), parts(this, kivraModel(), variant, port, [this] { redraw(); }) {
  Q_UNUSED(model);
  setObjectName(QStringLiteral("kivraView"));
  // Two menu rows: firmware update alone on the first, macro editor (130 wide) beside all-key
  // clear on the second. kivra gets no stick adjustment entry.
  QWidget *left = parts.leftColumn({{firmwareUpdateEntry(this, parts.settings)},
                                    {macroEditorEntry(this, parts.settings, 130), allKeyClearEntry(parts.settings)}});
  // buildRightColumn is evaluated as an argument, so keyboard, wheelVelocity and keys are all set
  // before start runs.
  parts.start(left, buildRightColumn());
}

QWidget *KivraView::buildRightColumn() {
  auto *right = new QWidget;
  right->setObjectName(QStringLiteral("rightColumn"));
  QVBoxLayout *layout = columnLayout(right);

  // Each pick is routed to keyboardUpdate, which turns the chosen label into a device write.
  keyboard = dropdown(this, QStringLiteral("keyboard"), arrayKeyboard(), &KivraView::keyboardUpdate);
  layout->addWidget(keyboardLayoutBar(parts.texts, keyboard));
  // The dropdown is named "wheelVelocity", but redraw reads its value from the "wheelVel"
  // parameter.
  wheelVelocity = dropdown(this, QStringLiteral("wheelVelocity"), arrayWheelSpeed(), &KivraView::changeWheelVelocity);
  layout->addWidget(settingBar(0xFFEFD4F3, {parts.texts.text("main2.scrollSpeed", 12, 700, kPurple), wheelVelocity}));

  // One row, "1" to "5" from the left whichever way the device is held.
  QList<QWidget *> row;
  for (const QString &name : arrayKivraFunction()) {
    // Each button is 140 by 40 and is registered in keys, so redraw's showCaptions can refill its
    // caption from the key table.
    KeyButton *k = keyButton(parts.settings, this, name, kIndigo, 140, 40);
    // The caption in the button's own text style rather than the screens' smaller key text.
    k->button()->setFont(tnFont(14, 500));
    keys.append(k);
    row.append(k);
  }
  layout->addWidget(widgetRow(row), 0, Qt::AlignLeft);

  layout->addWidget(parts.common.statusLine(QMargins(25, 30, 0, 10)), 0, Qt::AlignLeft);
  return right;
}

void KivraView::redraw() {
  const SettingsState &state = parts.settings.state();
  const ParamTable &params = state.params;
  // A stored value outside a list (65535 while a query went unanswered) shows no entry.
  keyboard->setValue(arrayKeyboard().value(params.value(QStringLiteral("keyboard"))));
  wheelVelocity->setValue(arrayWheelSpeed().value(params.value(QStringLiteral("wheelVel"))));
  // Captions come from state.keys, matched against the buttons collected in buildRightColumn.
  showCaptions(keys, state.keys);
  parts.common.redraw(state);
}

// The first argument, the dropdown's name, is ignored; only the chosen label is passed to the
// kivra write builder.
void KivraView::changeWheelVelocity(const QString &, const QString &label) {
  writeSetting(parts.settings, kivra::wheelVelocityWrite(label));
}

void KivraView::keyboardUpdate(const QString &, const QString &label) {
  writeSetting(parts.settings, kivra::keyboardWrite(label));
}

// The base class handles the event first; parts is told afterwards that the screen is visible.
void KivraView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  parts.shown();
}
