// The gamepad picker: the gamepad's buttons laid over a picture of a pad, the stick-emulation
// switches and the way to the X360CE setup video.
#pragma once

#include <QString>
#include <QWidget>

#include "common/tables/orderedMap.h"
#include "input/keyButtons.h"

class QPushButton;
class TN;

class InputPad : public QWidget {
  Q_OBJECT
 public:
  // The model name may come in any letter case; the parameter table is kept but not read.
  InputPad(SelectionCallback onSelect, const ParamTable &params, const QString &model, QWidget *parent = nullptr);

  // Reads the picker's texts from the current language again.
  void redraw();

 private:
  QWidget *buttonOverlay();
  QWidget *padKey(const QString &label, QRgb colour, qreal width, qreal height);

  SelectionCallback onSelect;
  const ParamTable &params;
  QString modelName;
  TN *warning = nullptr;
  TN *stickCaption = nullptr;
  TN *xinputNote = nullptr;
  QPushButton *videoButton = nullptr;
};
