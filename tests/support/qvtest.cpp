// Common start of every test suite.
#include "qvtest.h"

#include <QEventLoop>
#include <QFile>
#include <QMutex>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace qvtest {

namespace {
// The message handler can be called from any thread, so the list and the handler swap share this
// lock.
QMutex captureMutex;
QStringList *captured = nullptr;
QtMessageHandler previousHandler = nullptr;

void captureHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  {
    QMutexLocker lock(&captureMutex);
    if (captured) captured->append(message);
  }
  // The previous handler is called outside the lock, so the lines still reach the console while
  // they are collected.
  if (previousHandler) previousHandler(type, context, message);
}
}  // namespace

void prepareEnvironment() {
  const QString home = qEnvironmentVariable("HOME");
  // An unset HOME or runtime folder is skipped, not created.
  if (!home.isEmpty()) {
    QDir().mkpath(home + QStringLiteral("/Documents"));
    QDir().mkpath(home + QStringLiteral("/.config"));
  }
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty()) {
    QDir().mkpath(runtime);
    // The runtime folder is limited to its owner, the permissions Qt expects of it.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

void prepareApplication(QApplication &app) {
  QApplication::setStyle(QStringLiteral("Fusion"));
  app.setOrganizationName(QStringLiteral("QV-Works"));
  app.setApplicationName(QStringLiteral("qvdesk"));
}

ConsoleCapture::ConsoleCapture() {
  QMutexLocker lock(&captureMutex);
  captured = new QStringList;
  // The handler that was installed is kept, and the destructor puts it back.
  previousHandler = qInstallMessageHandler(captureHandler);
}

ConsoleCapture::~ConsoleCapture() {
  QMutexLocker lock(&captureMutex);
  qInstallMessageHandler(previousHandler);
  delete captured;
  captured = nullptr;
}

QStringList ConsoleCapture::lines() const {
  QMutexLocker lock(&captureMutex);
  return captured ? *captured : QStringList();
}

int ConsoleCapture::count(const QString &prefix) const {
  int n = 0;
  for (const QString &line : lines())
    if (line.startsWith(prefix)) ++n;
  return n;
}

void ConsoleCapture::clear() {
  QMutexLocker lock(&captureMutex);
  if (captured) captured->clear();
}

void await(QCoro::Task<void> task, int timeoutMs) {
  bool done = false;
  // The task is moved into a wrapper coroutine that sets done when it ends. started keeps the
  // wrapper's frame alive while the event loop runs it.
  auto runner = [&]() -> QCoro::Task<void> {
    co_await std::move(task);
    done = true;
  };
  auto started = runner();
  runUntil([&] { return done; }, timeoutMs);
  if (!done) qFatal("awaited task did not end within %d ms", timeoutMs);
}

bool runUntil(const std::function<bool()> &condition, int timeoutMs) {
  // A condition that already holds returns without running any events.
  if (condition()) return true;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  // What held when it was seen counts: events still handled before exec() returns may end it
  // again (a status line's timer emptying the message that was waited for).
  bool held = false;
  QTimer poll;
  poll.setTimerType(Qt::PreciseTimer);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (held || !condition()) return;
    held = true;
    loop.quit();
  });
  // A 1 ms precise poll checks the condition between events rather than sleeping, so timers keep
  // firing when due.
  poll.start(1);
  deadline.start(timeoutMs);
  loop.exec();
  // held records a match seen during the loop; the closing check catches one that only became true
  // after the deadline quit the loop.
  return held || condition();
}

bool press(QWidget *page, const QString &name) {
  for (QWidget *found : page->findChildren<QWidget *>(name)) {
    // A found widget that is not a button is pressed through its keyFace child. The first visible
    // target is clicked and the rest are ignored.
    QWidget *target =
        qobject_cast<QAbstractButton *>(found) ? found : found->findChild<QPushButton *>(QStringLiteral("keyFace"));
    if (!target || !target->isVisibleTo(page->window())) continue;
    QTest::mouseClick(target, Qt::LeftButton);
    return true;
  }
  return false;
}

QString screenshotFolder() {
  // QVTEST_BINARY_DIR is a compile-time string joined to the folder name.
  const QString folder = QStringLiteral(QVTEST_BINARY_DIR "/screenshots");
  QDir().mkpath(folder);
  return folder;
}

QString saveScreenshot(QWidget *widget, const QString &name) {
  const QString path = screenshotFolder() + u'/' + name + QStringLiteral(".png");
  // The path is returned even if saving failed.
  widget->grab().save(path);
  return path;
}

}  // namespace qvtest
