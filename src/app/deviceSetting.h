// The page a compatible device card opens: the model's settings screen titled with the model name.
#pragma once

#include <QWidget>

class BaseFrame;

class DeviceSetting : public QWidget {
  Q_OBJECT
 public:
  DeviceSetting(const QString &model, const QString &variant, const QString &port, QWidget *parent = nullptr);
  BaseFrame *frame() const { return baseFrame; }

 private:
  BaseFrame *baseFrame;
};
