// Building blocks of the picker layouts: rows, columns and empty boxes that add no spacing of
// their own, so every gap is one the layout asks for.
#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <QWidget>

class QLayout;
class TN;

namespace picker {

inline constexpr QRgb kGrey54 = 0x8A000000;

// Items side by side from the start; `cross` places each item across the row.
QWidget *row(const QList<QWidget *> &items, Qt::Alignment cross = Qt::AlignVCenter);
// Items one under the other from the top; `cross` places each item across the column.
QWidget *column(const QList<QWidget *> &items, Qt::Alignment cross = Qt::AlignLeft);
// An empty box, for a gap of this size.
QWidget *gap(int width, int height);
// Gives the picker its content: the column in an area of the width, named name, at the top left
// inside the picker's margins (25 left, top above, 15 right).
void placeArea(QWidget *picker, QLayout *column, const QString &name, int width, int top = 10);
// A caption of the pickers: size 14, weight 500, grey-54 unless told otherwise.
TN *caption(const QString &text, qreal size = 14, int weight = 500, QRgb colour = kGrey54);

}  // namespace picker
