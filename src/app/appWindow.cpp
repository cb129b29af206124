// The one desktop window of the program.
#include "app/appWindow.h"

#include "common/console.h"
#include "common/pageStack.h"

#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

AppWindow::AppWindow(QWidget *parent) : QWidget(parent), stack(new PageStack(this)) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack);
}

void setupWindow(QWidget &window) {
  window.setWindowTitle(QStringLiteral("QV-Works Key Setting Tool"));
  window.setMinimumSize(1200, 720);
  window.setMaximumSize(2400, 1440);
  // Sizes here are logical pixels already: the opening frame is 1200 x 720 of them on any screen.
  const QSize opening(1200, 720);
  window.resize(opening);
  QPointer<QWidget> guard(&window);
  QTimer::singleShot(0, &window, [guard, opening] {
    if (!guard) return;
    QScreen *screen = guard->screen();
    if (!screen) return;
    console(QStringLiteral("textScaleFactor=") + QString::number(screen->devicePixelRatio()));
    QRect frame(QPoint(), opening);
    frame.moveCenter(screen->geometry().center());
    guard->setGeometry(frame);
  });
}
