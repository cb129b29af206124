// The stick adjustment page of orlen, fenmor and lumir.
#pragma once

#include "common/tables/orderedMap.h"

#include <QWidget>

class BaseFrame;

class StickAdjust : public QWidget {
  Q_OBJECT
 public:
  // params is the model's program-wide parameter table.
  StickAdjust(const QString &port, const QString &model, ParamTable &params, QWidget *parent = nullptr);

 private:
  QString portName;
  QString modelName;
  ParamTable &params;
  BaseFrame *frame;
};
