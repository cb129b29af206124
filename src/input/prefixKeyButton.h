// The picker key that selects a fixed prefix followed by its caption ("Num" + "Lock", "Pad" + "7").
#pragma once

#include <QRgb>
#include <QString>
#include <QWidget>

#include "input/keyButtons.h"

// Unlike KB it knows no keyboard layouts: it shows its caption as written and is always drawn,
// even with an empty caption.
class KBP : public QWidget {
  Q_OBJECT
 public:
  KBP(const QString &label, QRgb colour, qreal width, qreal height, SelectionCallback onSelect, const QString &prefix,
      QWidget *parent = nullptr);

  QString label() const { return caption; }
  QString prefix() const { return keyPrefix; }
  // What a press selects.
  QString keyText() const { return keyPrefix + caption; }

 private:
  QString caption;
  QString keyPrefix;
};
