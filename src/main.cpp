// qvdesk: the key setting tool for QV-Works devices.
#include "app/appWindow.h"
#include "common/pageStack.h"
#include "common/widgets/baseFrame.h"
#include "i18n/localeSettings.h"

#include <QApplication>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setOrganizationName(QStringLiteral("QV-Works"));
  QApplication::setApplicationName(QStringLiteral("qvdesk"));
  LocaleSettings::setLocale(AppLocale::en);

  AppWindow window;
  setupWindow(window);
  window.pages()->push(new BaseFrame(new QWidget, QString()));
  window.show();
  return app.exec();
}
