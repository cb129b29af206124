// qvdesk: the key setting tool for QV-Works devices.
#include "app/appWindow.h"
#include "app/exampleApp.h"
#include "common/pageStack.h"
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
  // The first page is built at once; nothing is awaited before it.
  window.pages()->push(new ExampleApp);
  window.show();
  return app.exec();
}
