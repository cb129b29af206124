// The settings screen of each model.
#include "device/settingsScreens.h"

#include "device/deviceView.h"
#include "device/orlenSetting.h"

#include <QVBoxLayout>
#include <QWidget>

namespace {

// A model whose screen is not built yet shows its key picture alone.
QWidget *pictureOnly(const QString &model, const QString &variant) {
  auto *screen = new QWidget;
  auto *layout = new QVBoxLayout(screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new DeviceView(model, variant), 0, Qt::AlignLeft | Qt::AlignTop);
  layout->addStretch(1);
  return screen;
}

}  // namespace

QWidget *createSettingsScreen(const QString &model, const QString &variant, const QString &port) {
  static const QStringList models{QStringLiteral("qv-wexan"), QStringLiteral("qv-lumir"), QStringLiteral("qv-pardel"),
                                  QStringLiteral("qv-fenmor"), QStringLiteral("qv-orlen"), QStringLiteral("qv-kivra")};
  if (!models.contains(model)) return nullptr;
  if (model == QLatin1String("qv-orlen")) return new OrlenView(model, variant, port);
  return pictureOnly(model, variant);
}
