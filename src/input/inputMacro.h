// The macro picker: one button per macro slot of the model.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "common/tables/orderedMap.h"
#include "input/keyButtons.h"

class TN;

struct InputMacroState {
  // The model's macro slot table; only its length matters here.
  QList<int> macroSlots;
  int rows = 1;
};

class InputMacro : public QWidget {
  Q_OBJECT
 public:
  // The model name may come in any letter case; the parameter table is kept but not read.
  InputMacro(SelectionCallback onSelect, const ParamTable &params, const QString &model, QWidget *parent = nullptr);

  const InputMacroState &state() const { return pickerState; }

  // Reads the picker's texts from the current language again.
  void redraw();

 private:
  SelectionCallback onSelect;
  const ParamTable &params;
  QString modelName;
  InputMacroState pickerState;
  TN *caption = nullptr;
};
