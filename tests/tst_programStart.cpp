// The program's window: title, size limits and the opening frame centred on the screen.
#include "app/appWindow.h"
#include "qvtest.h"

#include <QScreen>

class TestProgramStart : public QObject {
  Q_OBJECT
 private slots:
  void windowSetUp();
};

void TestProgramStart::windowSetUp() {
  qvtest::ConsoleCapture console;
  AppWindow window;
  setupWindow(window);
  window.show();
  QCOMPARE(window.windowTitle(), QStringLiteral("QV-Works Key Setting Tool"));
  QCOMPARE(window.minimumSize(), QSize(1200, 720));
  QCOMPARE(window.maximumSize(), QSize(2400, 1440));
  // The opening frame comes once the screen is known, without holding up the first page.
  QVERIFY(qvtest::runUntil([&] { return console.count(QStringLiteral("textScaleFactor=")) == 1; }, 2000));
  QScreen *screen = window.screen();
  QCOMPARE(console.lines().filter(QStringLiteral("textScaleFactor=")).first(),
           QStringLiteral("textScaleFactor=") + QString::number(screen->devicePixelRatio()));
  // Logical pixels: 1200 x 720 whatever the screen's scale factor.
  QCOMPARE(window.size(), QSize(1200, 720));
  // Centred (the platform may shift the frame by a pixel or two for its border).
  QVERIFY((window.geometry().center() - screen->geometry().center()).manhattanLength() <= 2);
}

QV_TEST_MAIN(TestProgramStart)
#include "tst_programStart.moc"
