// The settings screen of each model.
#include "device/settingsScreens.h"

#include "device/fenmorSetting.h"
#include "device/kivraSetting.h"
#include "device/lumirSetting.h"
#include "device/orlenSetting.h"
#include "device/pardelSetting.h"
#include "device/wexanSetting.h"

// Picks the screen by exact, case-sensitive comparison with each known name and hands the new
// widget to the caller. A name matching none of them, an empty one included, falls through to
// nullptr. That includes a known name spelt in another case.
QWidget *createSettingsScreen(const QString &model, const QString &variant, const QString &port) {
  // Compared as the device reported the name, in this order.
  if (model == QLatin1String("qv-wexan")) return new WexanView(model, variant, port);
  if (model == QLatin1String("qv-lumir")) return new LumirView(model, variant, port);
  if (model == QLatin1String("qv-pardel")) return new PardelView(model, variant, port);
  if (model == QLatin1String("qv-fenmor")) return new FenmorView(model, variant, port);
  if (model == QLatin1String("qv-orlen")) return new OrlenView(model, variant, port);
  if (model == QLatin1String("qv-kivra")) return new KivraView(model, variant, port);
  return nullptr;
}
