// The buttons of the key pickers: a key shown in the user's keyboard layout, and a combination key.
#pragma once

#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>

#include "common/tables/orderedMap.h"

class QPushButton;

using SelectionCallback = std::function<void(const QString &)>;

// A caption as a push button must be given it to show it as written: a lone "&" would mark a
// shortcut and vanish (the "azerty" key "&", "Num Pad, Mouse & Functions").
QString literalCaption(const QString &text);

// The face of a picker key ("keyFace"): the caption on a raised button of the colour and size, in
// the key 3 from its left and bottom edges; the key takes the face's size and that room.
QPushButton *addKeyFace(QWidget *key, const QString &caption, QRgb colour, QSize size);

// A key written under its "qwerty" label; it shows, and selects, that key's label in the user's
// layout. A key the layout has no label for takes no room at all.
class KB : public QWidget {
  Q_OBJECT
 public:
  KB(const QString &label, QRgb colour, qreal width, qreal height, SelectionCallback onSelect, const ParamTable &params,
     QWidget *parent = nullptr);

  QString label() const { return writtenLabel; }
  // Worked out once, when the key is made: later changes of the layout do not reach it.
  QString shownLabel() const { return shown; }

 private:
  QString writtenLabel;
  QString shown;
};

// One modifier button of a combination-key panel; slot 0 is the first modifier (panel 1), slot 1
// the second (panel 2).
class KBC : public QWidget {
  Q_OBJECT
 public:
  KBC(int slot, const QString &label, std::function<void(int slot, const QString &label)> onPress,
      QWidget *parent = nullptr);

  int slot() const { return panelSlot; }
  QString label() const { return modifier; }

 private:
  int panelSlot;
  QString modifier;
};

// A combination-key panel: its caption ("Combination Key 1" or "2") over a row of the eight
// modifier buttons of the slot.
QWidget *combinationPanel(int slot, const std::function<void(int slot, const QString &label)> &onPress);
// The captions of the picker's combination-key panels, in the current language.
void retranslateCombinationPanels(QWidget *picker);
// A press in a picker's combination-key panel: it becomes the slot's last press, and the selection
// it makes of selected, the selection the picker was last given, goes to onSelect.
void pressCombination(QString (&lastPress)[2], int slot, const QString &selected, const QString &label,
                      const SelectionCallback &onSelect);
