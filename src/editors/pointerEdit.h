// The record modification page.
#pragma once

#include <QWidget>

class PointerEdit : public QWidget {
  Q_OBJECT
 public:
  explicit PointerEdit(QWidget *parent = nullptr);
};
