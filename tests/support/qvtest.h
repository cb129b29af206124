// Common start of every test suite, and small helpers the suites share.
#pragma once

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QStringList>
#include <QTest>
#include <functional>

namespace qvtest {

// Prepares the suite's own home folder (documents, settings, runtime folder) and the toolkit
// as the program sets it up.
void prepareEnvironment();
void prepareApplication(QApplication &app);

// Collects the console lines (qInfo and the rest) while it lives.
class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  QStringList lines() const;
  int count(const QString &prefix) const;
  void clear();
};

// Runs the event loop until the condition holds or the time is up (false then); true once it was
// seen to hold, even if events handled on the way out end it again. Unlike QTest::qWaitFor it does
// not sleep between rounds, so timers fire on time.
bool runUntil(const std::function<bool()> &condition, int timeoutMs);

// Runs the event loop until the task is done (fails the test after timeoutMs) and gives its result.
template <typename T>
T await(QCoro::Task<T> task, int timeoutMs = 30000) {
  bool done = false;
  std::optional<T> result;
  auto runner = [&]() -> QCoro::Task<void> {
    result = co_await std::move(task);
    done = true;
  };
  auto started = runner();
  runUntil([&] { return done; }, timeoutMs);
  if (!done) qFatal("awaited task did not end within %d ms", timeoutMs);
  return std::move(*result);
}
void await(QCoro::Task<void> task, int timeoutMs = 30000);

// Presses what the user sees under that object name on the page: a button, or the face of a key
// ("keyFace"); false when none of them is visible.
bool press(QWidget *page, const QString &name);

// The folder for screenshots taken by the suites (build/tests/screenshots).
QString screenshotFolder();
// Saves a grab of the widget as <name>.png in the screenshot folder; returns the file path.
QString saveScreenshot(QWidget *widget, const QString &name);

}  // namespace qvtest

#define QV_TEST_MAIN(TestObject)          \
  int main(int argc, char *argv[]) {      \
    qvtest::prepareEnvironment();         \
    QApplication app(argc, argv);         \
    qvtest::prepareApplication(app);      \
    TestObject tc;                        \
    QTEST_SET_MAIN_SOURCE_PATH            \
    return QTest::qExec(&tc, argc, argv); \
  }
