// The stick adjustment page; its body comes with the stick adjustment itself.
#include "editors/stickAdjust.h"

#include "common/widgets/baseFrame.h"

#include <QVBoxLayout>

StickAdjust::StickAdjust(const QString &port, const QString &model, ParamTable &params, QWidget *parent)
    : QWidget(parent), portName(port), modelName(model), params(params) {
  frame = new BaseFrame(new QWidget, qtTrId("stk.title"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
}
