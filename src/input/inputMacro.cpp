// The macro picker.
#include "input/inputMacro.h"

#include <QVBoxLayout>

#include "common/widgets/boxes.h"
#include "common/widgets/tn.h"
#include "input/pickerKeys.h"
#include "input/pickerLayout.h"
#include "input/prefixKeyButton.h"

namespace {

// Builds the macro picker: one pink button for each slot in the model's macro slot table, arranged
// in the rows that macroButtonRows makes from the slot count. Each button carries its slot number
// as label and "Macro." as prefix. The caption starts empty and redraw fills it.
constexpr QRgb kPink = 0x80E91E63;

}  // namespace

InputMacro::InputMacro(SelectionCallback onSelect, const ParamTable &params, const QString &model, QWidget *parent)
    : QWidget(parent), onSelect(std::move(onSelect)), params(params), modelName(model) {
  setObjectName(QStringLiteral("inputMacro"));
  pickerState.macroSlots = macroSlotTable(modelName);
  // Only the length of the slot table reaches the row layout; the row count is kept in the state.
  const QList<QList<int>> numbers = macroButtonRows(pickerState.macroSlots.size());
  pickerState.rows = int(numbers.size());

  auto *column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  caption = picker::caption(QString());
  caption->setObjectName(QStringLiteral("macroCaption"));
  column->addWidget(padded(caption, QMargins(0, 0, 0, 5)), 0, Qt::AlignLeft);
  for (const QList<int> &row : numbers) {
    QList<QWidget *> keys;
    for (int number : row)
      keys.append(new KBP(QString::number(number), kPink, 55, 40, this->onSelect, QStringLiteral("Macro.")));
    column->addWidget(picker::row(keys), 0, Qt::AlignLeft);
  }
  // The stretch keeps the caption and rows at the top of the area.
  column->addStretch(1);

  picker::placeArea(this, column, QStringLiteral("macroArea"), 800);
  redraw();
}

void InputMacro::redraw() {
  caption->setText(qtTrId("input.macro"));
}
