// The firmware update screen.
#pragma once

#include <QWidget>

class BaseFrame;

class FirmUpdate : public QWidget {
  Q_OBJECT
 public:
  FirmUpdate(const QString &port, const QString &model, QWidget *parent = nullptr);

 private:
  void redraw();

  QString portName;
  QString modelName;
  BaseFrame *frame;
};
