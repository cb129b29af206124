// What the key selection suites share.
#include "selectionFixture.h"

#include <QLabel>
#include <QPointer>
#include <memory>

#include "common/tables/keyCodes.h"
#include "input/keySelection.h"
#include "qvtest.h"

namespace selectiontest {

namespace {

// Opens the key selection over from and keeps what it hands back. The outcome is shared: a failed
// check leaves the page open after the caller has returned, and its answer still comes in here.
QCoro::Task<void> openInto(std::shared_ptr<Outcome> outcome, QWidget *from, QString keyDisplayText,
                           const ParamTable *table, QString model, int mode) {
  *outcome = co_await openKeySelection(from, keyDisplayText, arrayKeyQwerty(), *table, model, mode);
}

}  // namespace

Window::Window() : home(new QWidget) {
  stack.resize(1200, 720);
  stack.push(home);
  stack.show();
  (void)QTest::qWaitForWindowExposed(&stack);
}

ParamTable params(int keyboard, int length) {
  ParamTable table;
  if (keyboard >= 0) table.insert(QStringLiteral("keyboard"), keyboard);
  if (length >= 0) table.insert(QStringLiteral("keyboardLength"), length);
  return table;
}

Outcome selectThrough(Window &window, const QString &keyDisplayText, const ParamTable *table, const QString &model,
                      int mode, const QStringList &names) {
  const auto answer = std::make_shared<Outcome>();
  const Outcome &outcome = *answer;
  auto opener = openInto(answer, window.home, keyDisplayText, table, model, mode);
  const QPointer<KeySelection> page = qobject_cast<KeySelection *>(window.stack.top());
  if (!QTest::qVerify(!page.isNull(), "page", "", __FILE__, __LINE__)) return outcome;
  for (const QString &name : names) {
    if (!QTest::qVerify(!outcome, "!outcome", "the page closed early", __FILE__, __LINE__)) return outcome;
    if (!QTest::qVerify(qvtest::press(page, name), "press(page, name)", qPrintable(name), __FILE__, __LINE__))
      return outcome;
    // What the page shows follows every press.
    if (page && name != names.last() &&
        !QTest::qCompare(page->findChild<QLabel *>(QStringLiteral("selectedText"))->text(), page->state().selectedText,
                         "shown selection", "state's selection", __FILE__, __LINE__))
      return outcome;
  }
  QTest::qVerify(qvtest::runUntil([&] { return outcome.has_value(); }, 5000), "outcome.has_value()",
                 "the page answered", __FILE__, __LINE__);
  return outcome;
}

}  // namespace selectiontest
