// The record modification page.
#include "editors/pointerEdit.h"

#include "common/widgets/baseFrame.h"

#include <QVBoxLayout>

PointerEdit::PointerEdit(QWidget *parent) : QWidget(parent) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new BaseFrame(new QWidget, QStringLiteral("Record Modification")));
}
