// The keyboard picker: a PC keyboard in the user's layout, with two combination-key panels below.
#pragma once

#include <QString>
#include <QWidget>

#include "common/tables/orderedMap.h"
#include "input/keyButtons.h"

class TN;

struct InputKeyboardState {
  // The last combination key pressed in panel 1 and in panel 2.
  QString lastCombination[2];
};

class InputKeyboard : public QWidget {
  Q_OBJECT
 public:
  // mode 0 offers the combination keys; mode 1 (a macro step) single keys only. The parameter
  // table must outlive the picker.
  InputKeyboard(SelectionCallback onSelect, const QString &selected, const ParamTable &params, int mode,
                QWidget *parent = nullptr);

  // The selection the combination keys work on; the dialog hands on every new one.
  void setSelectedText(const QString &text) { selected = text; }
  QString selectedText() const { return selected; }
  const InputKeyboardState &state() const { return pickerState; }

  // Reads the picker's texts from the current language again.
  void redraw();

 private:
  QWidget *key(const QString &label, QRgb colour, qreal width, qreal height);

  SelectionCallback onSelect;
  QString selected;
  const ParamTable &params;
  int mode;
  InputKeyboardState pickerState;
  TN *altNote;
  TN *commandNote;
};
