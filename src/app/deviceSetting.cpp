// The page a compatible device card opens.
#include "app/deviceSetting.h"

#include "common/widgets/baseFrame.h"
#include "device/settingsScreens.h"

#include <QLabel>
#include <QVBoxLayout>

DeviceSetting::DeviceSetting(const QString &model, const QString &variant, const QString &port, QWidget *parent)
    : QWidget(parent) {
  // When createSettingsScreen gives no widget for this model and variant, a plain "None" label
  // stands in, so the frame always has a body.
  QWidget *body = createSettingsScreen(model, variant, port);
  if (!body) body = new QLabel(QStringLiteral("None"));
  baseFrame = new BaseFrame(body, model.toUpper());
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(baseFrame);
}
