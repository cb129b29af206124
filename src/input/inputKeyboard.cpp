// The keyboard picker.
#include "input/inputKeyboard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/widgets/tn.h"
#include "input/layoutMapping.h"
#include "input/pickerLayout.h"

namespace {

// Builds the keyboard picker as a column of horizontal rows of key buttons: navigation keys,
// Escape beside two function-key rows, the number row, three letter rows, the modifier row with
// Up, and the arrow row beside two note texts. In mode 0, two combination-key panels follow. Every
// key is made through key(), which hands the same onSelect and parameter table to each button.
// Keys only the Japanese layout has become null and take no room. The note texts start empty, and
// redraw fills them in the current language, both from the constructor and again after a language
// change.
constexpr QRgb kTeal = 0xFF009688;
constexpr QRgb kGreen = 0xFF4CAF50;
constexpr QRgb kCyan = 0xFF00BCD4;
constexpr QRgb kViolet = 0xFF9575CD;
constexpr QRgb kBlueGrey = 0xFF607D8B;
constexpr QRgb kBlue = 0xFF2196F3;
constexpr QRgb kGrey54 = 0x8A000000;

// A row of items from the start, each centred across the row.
class Row {
 public:
  // The layout belongs to the Row until widget() hands it to a holder. Zero margins and spacing
  // make the keys touch, so only gap() puts room between them.
  Row() : row(new QHBoxLayout) {
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
  }
  // A null item (a key the layout does not have) takes no room.
  Row &operator<<(QWidget *item) {
    if (item) row->addWidget(item, 0, Qt::AlignVCenter);
    return *this;
  }
  Row &gap(int width) {
    row->addSpacing(width);
    return *this;
  }
  QWidget *widget() {
    // Call this once per Row: the trailing stretch pushes the items to the start, and the new
    // holder then owns the layout.
    row->addStretch(1);
    auto *holder = new QWidget;
    holder->setLayout(row);
    return holder;
  }

 private:
  QHBoxLayout *row;
};

// One label per QChar, so "qwe" gives "q", "w", "e".
QStringList characters(const QString &keys) {
  QStringList labels;
  for (QChar c : keys) labels.append(QString(c));
  return labels;
}

}  // namespace

InputKeyboard::InputKeyboard(SelectionCallback onSelect, const QString &selected, const ParamTable &params, int mode,
                             QWidget *parent)
    : QWidget(parent), onSelect(std::move(onSelect)), selected(selected), params(params), mode(mode) {
  setObjectName(QStringLiteral("inputKeyboard"));
  // The Japanese keyboard's extra keys take no room on other layouts.
  const bool jis = isJisLayout(params);
  auto jisKey = [&](const QString &label, QRgb colour, qreal width, qreal height) -> QWidget * {
    return jis ? key(label, colour, width, height) : nullptr;
  };
  auto letters = [&](Row &row, const QString &keys) {
    // Every single-character key in the letter rows is violet and 43 by 30.
    for (const QString &label : characters(keys)) row << key(label, kViolet, 43, 30);
  };

  auto *column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  Row navigation;
  // The seven navigation keys are 80 by 25; the Japanese keys after them are narrower.
  for (const QString &label :
       {QStringLiteral("Home"), QStringLiteral("End"), QStringLiteral("PageUp"), QStringLiteral("PageDown"),
        QStringLiteral("PrintScr"), QStringLiteral("ScrLock"), QStringLiteral("Pause")})
    navigation << key(label, kTeal, 80, 25);
  navigation << jisKey(QStringLiteral("カひ"), kTeal, 60, 25) << jisKey(QStringLiteral("変換"), kTeal, 60, 25)
             << jisKey(QStringLiteral("無変換"), kTeal, 70, 25);
  column->addWidget(navigation.widget());

  // Escape beside the two rows of function keys, which keep to the end of their column.
  Row upper;
  Row lower;
  // The upper row is F1–F12 plus INS and DEL, 14 × 50 = 700 wide. The lower row is F13–F24 plus
  // BS, 12 × 50 + 103 = 703. Right alignment lines up their ends.
  for (int n = 1; n <= 12; ++n) upper << key(QStringLiteral("F%1").arg(n), kCyan, 50, 20);
  upper << key(QStringLiteral("INS"), kGreen, 50, 20) << key(QStringLiteral("DEL"), kGreen, 50, 20);
  for (int n = 13; n <= 24; ++n) lower << key(QStringLiteral("F%1").arg(n), kCyan, 50, 20);
  lower << key(QStringLiteral("BS"), kGreen, 103, 20);
  auto *functionKeys = new QWidget;
  auto *functionRows = new QVBoxLayout(functionKeys);
  functionRows->setContentsMargins(0, 0, 0, 0);
  functionRows->setSpacing(0);
  functionRows->addWidget(upper.widget(), 0, Qt::AlignRight);
  functionRows->addWidget(lower.widget(), 0, Qt::AlignRight);
  Row escape;
  // The 45-high ESC stands beside the stacked function rows, which sit in their own widget.
  escape << key(QStringLiteral("ESC"), kGreen, 50, 45) << functionKeys;
  column->addWidget(escape.widget());

  Row numbers;
  numbers << key(QStringLiteral("半全"), kViolet, 43, 30);
  // After 半全 come the 16 characters, one key each.
  letters(numbers, QStringLiteral("1234567890`~-=_+"));
  numbers << jisKey(QStringLiteral("|"), kViolet, 43, 30) << jisKey(QStringLiteral("￥"), kViolet, 43, 30);
  column->addWidget(numbers.widget());

  Row top;
  top << key(QStringLiteral("Tab"), kBlueGrey, 75, 30);
  letters(top, QStringLiteral("qwertyuiop[]\\"));
  // The 46 gap separates Enter from the last letter key.
  top.gap(46) << key(QStringLiteral("Enter"), kGreen, 100, 30);
  column->addWidget(top.widget());

  Row home;
  home << key(QStringLiteral("CapsLock"), kBlueGrey, 95, 30);
  letters(home, QStringLiteral("asdfghjkl;:'\""));
  home << key(QStringLiteral("R-Shift"), kBlueGrey, 80, 30);
  column->addWidget(home.widget());

  Row bottom;
  bottom << key(QStringLiteral("L-Shift"), kBlueGrey, 105, 30);
  letters(bottom, QStringLiteral("zxcvbnm,./<>"));
  bottom << jisKey(QStringLiteral("_"), kViolet, 43, 30) << key(QStringLiteral("R-Ctrl"), kBlueGrey, 70, 30);
  column->addWidget(bottom.widget());

  Row space;
  space << key(QStringLiteral("L-Ctrl"), kBlueGrey, 75, 30) << key(QStringLiteral("L-Command"), kBlueGrey, 95, 30)
        << key(QStringLiteral("L-Alt"), kBlueGrey, 75, 30) << key(QStringLiteral("Space"), kGreen, 180, 30)
        << key(QStringLiteral("R-Alt"), kBlueGrey, 75, 30) << key(QStringLiteral("R-Command"), kBlueGrey, 95, 30);
  space.gap(60) << key(QStringLiteral("Up"), kBlue, 50, 30);
  column->addWidget(space.widget());

  auto *notes = new QWidget;
  auto *noteColumn = new QVBoxLayout(notes);
  noteColumn->setContentsMargins(0, 0, 0, 0);
  noteColumn->setSpacing(0);
  // Both notes are created with empty text; redraw sets them.
  altNote = new TN(QString(), 12, 400, kGrey54);
  commandNote = new TN(QString(), 12, 400, kGrey54);
  noteColumn->addWidget(altNote);
  noteColumn->addWidget(commandNote);
  Row arrows;
  arrows << notes;
  // The notes take the start of the row, and the 365 gap moves the three arrow keys to the right
  // of them.
  arrows.gap(365) << key(QStringLiteral("Left"), kBlue, 50, 30) << key(QStringLiteral("Down"), kBlue, 50, 30)
                  << key(QStringLiteral("Right"), kBlue, 50, 30);
  column->addWidget(arrows.widget());

  column->addWidget(picker::gap(0, 20));
  // Works on the selection the picker was last given, which the dialog keeps current.
  auto press = [this](int slot, const QString &label) {
    pressCombination(pickerState.lastCombination, slot, this->selected, label, this->onSelect);
  };
  // The panels exist only in mode 0, but the gap between them is added in every mode.
  if (mode == 0) column->addWidget(combinationPanel(0, press), 0, Qt::AlignLeft);
  column->addWidget(picker::gap(0, 10));
  if (mode == 0) column->addWidget(combinationPanel(1, press), 0, Qt::AlignLeft);

  picker::placeArea(this, column, QStringLiteral("keyboardArea"), 1015);
  // The constructor ends with redraw because the notes and panels were built without text.
  redraw();
}

QWidget *InputKeyboard::key(const QString &label, QRgb colour, qreal width, qreal height) {
  // The parameter table is passed by reference to every key, so it must outlive the picker.
  return new KB(label, colour, width, height, onSelect, params);
}

void InputKeyboard::redraw() {
  altNote->setText(qtTrId("input.altMac"));
  commandNote->setText(qtTrId("input.commandWin"));
  retranslateCombinationPanels(this);
}
