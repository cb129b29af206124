// The firmware update screen.
#include "app/firmUpdate.h"

#include "common/widgets/baseFrame.h"
#include "i18n/localeSettings.h"

#include <QVBoxLayout>

FirmUpdate::FirmUpdate(const QString &port, const QString &model, QWidget *parent)
    : QWidget(parent), portName(port), modelName(model) {
  frame = new BaseFrame(new QWidget, QString());
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  connect(&LocaleSettings::instance(), &LocaleSettings::localeChanged, this, &FirmUpdate::redraw);
  redraw();
}

void FirmUpdate::redraw() { frame->setTitle(qtTrId("firm.title")); }
