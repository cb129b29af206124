// Rows, columns and gaps of the picker layouts.
#include "input/pickerLayout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/widgets/tn.h"

namespace picker {

// Returns a parentless holder that the caller must place or delete; adding the items makes them
// its children. Stretch factor 0 keeps each item at its own size.
QWidget *row(const QList<QWidget *> &items, Qt::Alignment cross) {
  auto *holder = new QWidget;
  auto *layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QWidget *item : items) layout->addWidget(item, 0, cross);
  // Room left over goes after the last item, never between items.
  layout->addStretch(1);
  return holder;
}

// Same as row but vertical: the closing stretch keeps the items packed at the top.
QWidget *column(const QList<QWidget *> &items, Qt::Alignment cross) {
  auto *holder = new QWidget;
  auto *layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QWidget *item : items) layout->addWidget(item, 0, cross);
  layout->addStretch(1);
  return holder;
}

QWidget *gap(int width, int height) {
  auto *box = new QWidget;
  box->setFixedSize(width, height);
  return box;
}

// Installs a layout on picker, so call it once per picker: Qt does not replace a widget's existing
// layout. The area takes over column and fixes its width.
void placeArea(QWidget *picker, QLayout *column, const QString &name, int width, int top) {
  auto *area = new QWidget;
  area->setObjectName(name);
  area->setFixedWidth(width);
  area->setLayout(column);
  auto *outer = new QVBoxLayout(picker);
  outer->setContentsMargins(25, top, 15, 0);
  outer->setSpacing(0);
  outer->addWidget(area, 0, Qt::AlignLeft | Qt::AlignTop);
}

TN *caption(const QString &text, qreal size, int weight, QRgb colour) {
  return new TN(text, size, weight, colour);
}

}  // namespace picker
