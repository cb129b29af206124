// The window's pages: push, pop, replace and results handed back to an awaiting opener.
#include "common/pageStack.h"
#include "common/widgets/baseFrame.h"
#include "qvtest.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

class TestPageStack : public QObject {
  Q_OBJECT
 private slots:
  void resultReachesOpener();
  void backControlGivesNoValue();
  void replaceKeepsPagesBelow();
};

// The timer fires while await is waiting on pushForResult, so popWithResult runs with the dialog
// on top. Its value becomes the awaited result, and only the home page is left.
void TestPageStack::resultReachesOpener() {
  PageStack stack;
  stack.push(new QLabel(QStringLiteral("home")));
  auto *page = new QLabel(QStringLiteral("dialog"));
  QTimer::singleShot(10, &stack, [&] { stack.popWithResult(page, QStringLiteral("a")); });
  const auto result = qvtest::await(stack.pushForResult(page));
  QVERIFY(result.has_value());
  QCOMPARE(result->toString(), QStringLiteral("a"));
  QCOMPARE(stack.depth(), 1);
}

void TestPageStack::backControlGivesNoValue() {
  PageStack stack;
  // The stack is sized and shown so that the back button on the pushed page is visible and can
  // take a click.
  stack.resize(800, 600);
  stack.push(new BaseFrame(new QWidget, QStringLiteral("home")));
  auto *page = new BaseFrame(new QWidget, QStringLiteral("second"));
  stack.show();
  // The click pops the page without giving a value, which leaves the awaited result empty.
  QTimer::singleShot(10, &stack, [&] {
    auto *back = page->findChild<QToolButton *>(QStringLiteral("backButton"));
    QVERIFY(back && back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
  });
  const auto result = qvtest::await(stack.pushForResult(page));
  QVERIFY(!result.has_value());
  QCOMPARE(stack.depth(), 1);
  // The first page has nothing below it: no back control.
  auto *home = static_cast<BaseFrame *>(stack.top());
  QVERIFY(!home->findChild<QToolButton *>(QStringLiteral("backButton"))->isVisible());
}

void TestPageStack::replaceKeepsPagesBelow() {
  PageStack stack;
  auto *home = new QLabel(QStringLiteral("home"));
  auto *settings = new QLabel(QStringLiteral("settings"));
  auto *firmware = new QLabel(QStringLiteral("firmware"));
  stack.push(home);
  stack.push(settings);
  stack.push(firmware);
  auto *fresh = new QLabel(QStringLiteral("fresh home"));
  // replace swaps the given page for the new one in the same place, and the two pages below it
  // stay at 0 and 1.
  stack.replace(firmware, fresh);
  QCOMPARE(stack.depth(), 3);
  QCOMPARE(stack.widget(0), home);
  QCOMPARE(stack.widget(1), settings);
  QCOMPARE(stack.top(), fresh);
}

QV_TEST_MAIN(TestPageStack)
#include "tst_pageStack.moc"
