// The preset panel's file list.
#include "device/presetPanel.h"

#include "common/widgets/tn.h"

namespace {

constexpr int kRowHeight = 30;
constexpr QRgb kRowText = 0xDE000000;
constexpr QRgb kSelectedRow = 0x33607D8B;

}  // namespace

PresetList::PresetList(QWidget *parent) : QListWidget(parent) {
  // The screen's selected preset is the only selection shown.
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setUniformItemSizes(true);
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { emit tapped(row(item)); });
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { emit doubleTapped(row(item)); });
}

void PresetList::showFiles(const QStringList &names, int selected) {
  QStringList shown;
  for (int i = 0; i < count(); ++i) shown.append(item(i)->text());
  // Rows are rebuilt only when the names change: a row replaced between the two taps of a double
  // tap would lose it.
  if (shown != names) {
    clear();
    for (const QString &name : names) {
      auto *row = new QListWidgetItem(name, this);
      row->setFont(tnFont(12, 400));
      row->setForeground(QColor::fromRgba(kRowText));
      row->setSizeHint(QSize(0, kRowHeight));
    }
  }
  for (int i = 0; i < count(); ++i)
    item(i)->setBackground(i == selected ? QBrush(QColor::fromRgba(kSelectedRow)) : QBrush());
}
