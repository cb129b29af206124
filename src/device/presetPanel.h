// The preset panel's file list: one row 30 high per preset file name, the selected row highlighted;
// a tap on a row selects it, a double tap loads it.
#pragma once

#include <QListWidget>

class PresetList : public QListWidget {
  Q_OBJECT
 public:
  explicit PresetList(QWidget *parent = nullptr);

  // The screen's redraw: the names in order, and the selected row (-1: none).
  void showFiles(const QStringList &names, int selected);

 signals:
  void tapped(int row);
  void doubleTapped(int row);
};
