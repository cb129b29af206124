// The numeric-pad, mouse and device-function picker.
#include "input/inputNumPad.h"

#include <QVBoxLayout>

#include "common/widgets/boxes.h"
#include "common/widgets/tn.h"
#include "input/pickerKeys.h"
#include "input/pickerLayout.h"
#include "input/prefixKeyButton.h"

namespace {

// Builds the numeric-pad picker. A top row holds the numeric, mouse and volume blocks with 30 gaps
// between them, aligned at the top. Below it come the model's device-control rows and, in mode 0,
// the two combination-key panels. Numeric-pad keys go through numeric(), which gives them the
// "Num" prefix. All other keys go through mapped(), which passes the parameter table. The block
// builders create the captions empty, and redraw fills them, allowing for the device caption being
// absent.
constexpr QRgb kLightGreen = 0xFF8BC34A;
constexpr QRgb kViolet = 0xFF9575CD;
constexpr QRgb kOrange80 = 0xCCFF9800;
constexpr QRgb kIndigo80 = 0xCC3F51B5;

// The prefix shared by every key of the numeric block, including Lock, the operators and Enter.
const QString kNumPrefix = QStringLiteral("Num");

// A block's caption sits 5 above its keys.
QWidget *captionBox(TN *caption) {
  return padded(caption, QMargins(0, 0, 0, 5));
}

}  // namespace

InputNumPad::InputNumPad(SelectionCallback onSelect, const QString &selected, const ParamTable &params,
                         const QString &model, int mode, QWidget *parent)
    : QWidget(parent), onSelect(std::move(onSelect)), selected(selected), params(params), modelName(model), mode(mode) {
  setObjectName(QStringLiteral("inputNumPad"));
  auto *column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The block builders create numericCaption, mouseCaption and volumeCaption, so this line must
  // run before redraw uses them.
  column->addWidget(
      picker::row({numericBlock(), picker::gap(30, 0), mouseBlock(), picker::gap(30, 0), volumeBlock()}, Qt::AlignTop),
      0, Qt::AlignLeft);

  // The caption is made only when hasDeviceControl is true; otherwise deviceCaption stays null.
  if (hasDeviceControl(modelName)) {
    deviceCaption = picker::caption(QString());
    deviceCaption->setObjectName(QStringLiteral("deviceControlCaption"));
    column->addWidget(padded(deviceCaption, QMargins(0, 20, 0, 5)), 0, Qt::AlignLeft);
  }
  // The rows are built from whatever deviceControlRows returns, independently of the caption test.
  for (const QList<PickerKey> &keys : deviceControlRows(modelName)) {
    QList<QWidget *> items;
    for (const PickerKey &key : keys) items.append(mapped(key.label, key.colour, key.width, key.height));
    column->addWidget(picker::row(items), 0, Qt::AlignLeft);
  }

  column->addWidget(picker::gap(0, 20));
  // Works on the selection the picker was last given, which the dialog keeps current.
  auto press = [this](int slot, const QString &label) {
    pressCombination(pickerState.lastCombination, slot, this->selected, label, this->onSelect);
  };
  // The panels exist only in mode 0, but the gap between them is added in every mode.
  if (mode == 0) column->addWidget(combinationPanel(0, press), 0, Qt::AlignLeft);
  column->addWidget(picker::gap(0, 10));
  if (mode == 0) column->addWidget(combinationPanel(1, press), 0, Qt::AlignLeft);

  picker::placeArea(this, column, QStringLiteral("numPadArea"), 1015);
  redraw();
}

QWidget *InputNumPad::numericBlock() {
  auto key = [this](const QString &label, QRgb colour, qreal width, qreal height) {
    return numeric(label, colour, width, height);
  };
  auto digits = [&](const QString &keys) {
    QList<QWidget *> items;
    // Each digit key is violet and 40 by 30.
    for (QChar c : keys) items.append(key(QString(c), kViolet, 40, 30));
    return picker::row(items);
  };
  numericCaption = picker::caption(QString());
  QWidget *top =
      picker::row({key(QStringLiteral("Lock"), kLightGreen, 70, 30), key(QStringLiteral("/"), kLightGreen, 35, 30),
                   key(QStringLiteral("*"), kLightGreen, 35, 30), key(QStringLiteral("-"), kLightGreen, 35, 30)});
  // The 63-high "+" stands beside the 7–9 and 4–6 rows, which are stacked in a column.
  QWidget *upper = picker::row({picker::column({digits(QStringLiteral("789")), digits(QStringLiteral("456"))}),
                                key(QStringLiteral("+"), kLightGreen, 55, 63)});
  // The wide 0 and the "." share the bottom row under 1–3, with the tall Enter beside them.
  QWidget *lower = picker::row(
      {picker::column({digits(QStringLiteral("123")), picker::row({key(QStringLiteral("0"), kViolet, 83, 30),
                                                                   key(QStringLiteral("."), kLightGreen, 40, 30)})}),
       key(QStringLiteral("Enter"), kLightGreen, 55, 63)});
  return picker::column({captionBox(numericCaption), top, upper, lower});
}

QWidget *InputNumPad::mouseBlock() {
  // All mouse keys are orange and 30 high; only the width changes from row to row.
  auto key = [this](const QString &label, qreal width) { return mapped(label, kOrange80, width, 30); };
  mouseCaption = picker::caption(QString());
  return picker::column({captionBox(mouseCaption),
                         picker::row({key(QStringLiteral("L-Click"), 65), key(QStringLiteral("M-Click"), 65),
                                      key(QStringLiteral("R-Click"), 65)}),
                         picker::row({key(QStringLiteral("WheelFwd"), 90), key(QStringLiteral("WheelBwd"), 90)}),
                         picker::row({key(QStringLiteral("SideFwd"), 75), key(QStringLiteral("SideBwd"), 75)}),
                         picker::row({key(QStringLiteral("TiltLeft"), 75), key(QStringLiteral("TiltRight"), 75)})});
}

QWidget *InputNumPad::volumeBlock() {
  // The three volume keys are identical except for their labels.
  auto key = [this](const QString &label) { return mapped(label, kIndigo80, 80, 30); };
  volumeCaption = picker::caption(QString());
  return picker::column(
      {captionBox(volumeCaption),
       picker::row({key(QStringLiteral("VolUp")), key(QStringLiteral("VolDown")), key(QStringLiteral("VolMute"))})});
}

QWidget *InputNumPad::mapped(const QString &label, QRgb colour, qreal width, qreal height) {
  // Mapped keys take the parameter table, which must outlive the picker.
  return new KB(label, colour, width, height, onSelect, params);
}

QWidget *InputNumPad::numeric(const QString &label, QRgb colour, qreal width, qreal height) {
  // Numeric keys get the "Num" prefix instead of the parameter table.
  return new KBP(label, colour, width, height, onSelect, kNumPrefix);
}

void InputNumPad::redraw() {
  numericCaption->setText(qtTrId("input.numKey"));
  mouseCaption->setText(qtTrId("input.mouse"));
  volumeCaption->setText(qtTrId("input.volControl"));
  // Null on models without device controls.
  if (deviceCaption) deviceCaption->setText(qtTrId("input.deviceControl"));
  retranslateCombinationPanels(this);
}
