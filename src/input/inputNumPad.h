// The numeric-pad picker: numeric-pad keys, mouse and volume functions, the model's device
// controls, and the two combination-key panels.
#pragma once

#include <QString>
#include <QWidget>

#include "common/tables/orderedMap.h"
#include "input/keyButtons.h"

class TN;

struct InputNumPadState {
  // The last combination key pressed in panel 1 and in panel 2.
  QString lastCombination[2];
};

class InputNumPad : public QWidget {
  Q_OBJECT
 public:
  // mode 0 offers the combination keys; mode 1 (a macro step) single keys only. The model name
  // may come in any letter case. The parameter table must outlive the picker.
  InputNumPad(SelectionCallback onSelect, const QString &selected, const ParamTable &params, const QString &model,
              int mode, QWidget *parent = nullptr);

  // The selection the combination keys work on; the dialog hands on every new one.
  void setSelectedText(const QString &text) { selected = text; }
  QString selectedText() const { return selected; }
  const InputNumPadState &state() const { return pickerState; }

  // Reads the picker's texts from the current language again.
  void redraw();

 private:
  QWidget *numericBlock();
  QWidget *mouseBlock();
  QWidget *volumeBlock();
  QWidget *mapped(const QString &label, QRgb colour, qreal width, qreal height);
  QWidget *numeric(const QString &label, QRgb colour, qreal width, qreal height);

  SelectionCallback onSelect;
  QString selected;
  const ParamTable &params;
  QString modelName;
  int mode;
  InputNumPadState pickerState;
  TN *numericCaption = nullptr;
  TN *mouseCaption = nullptr;
  TN *volumeCaption = nullptr;
  TN *deviceCaption = nullptr;
};
