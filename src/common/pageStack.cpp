// The window's pages.
#include "common/pageStack.h"

#include <QCoroSignal>

PageStack::PageStack(QWidget *parent) : QStackedWidget(parent) {}

// The search starts at the parent, so a PageStack passed in is returned only when it sits inside
// another stack.
PageStack *PageStack::of(const QWidget *widget) {
  for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto *stack = qobject_cast<PageStack *>(w)) return stack;
  return nullptr;
}

// The climb stops at the widget whose parent is a stack, so a page passed in comes back as itself.
// For a widget on no stack the climb runs past the top and gives nullptr.
QWidget *PageStack::pageOf(const QWidget *widget) {
  const QWidget *page = widget;
  while (page && !qobject_cast<PageStack *>(page->parentWidget())) page = page->parentWidget();
  return const_cast<QWidget *>(page);
}

// Once the page is removed, indexOf gives -1. A widget on no stack counts as open.
bool PageStack::stillOpen(const QWidget *widget) {
  const PageStack *stack = of(widget);
  return !stack || stack->indexOf(pageOf(widget)) >= 0;
}

void PageStack::push(QWidget *page) {
  addWidget(page);
  setCurrentWidget(page);
  emit pagesChanged();
}

void PageStack::pop(QWidget *page) { remove(page, false, {}); }

void PageStack::popWithResult(QWidget *page, const QVariant &result) { remove(page, true, result); }

void PageStack::remove(QWidget *page, bool hasResult, const QVariant &result) {
  const int index = indexOf(page);
  if (index < 0) return;
  // Pages above it go first, without results.
  for (int i = count() - 1; i > index; --i) remove(widget(i), false, {});
  removeWidget(page);
  if (count()) setCurrentIndex(count() - 1);
  emit popped(page, hasResult, result);
  emit pagesChanged();
  page->hide();
  // Deletion is deferred, so slots connected to popped can still use the pointer during the
  // emission.
  page->deleteLater();
}

void PageStack::replace(QWidget *oldPage, QWidget *newPage) {
  const int index = indexOf(oldPage);
  if (index < 0) {
    push(newPage);
    return;
  }
  // Inserting at the old page's index moves the old page up by one. The remove call below then
  // also removes any pages that were above it.
  insertWidget(index, newPage);
  setCurrentWidget(newPage);
  remove(oldPage, false, {});
}

QCoro::Task<std::optional<QVariant>> PageStack::pushForResult(QWidget *page) {
  QPointer<PageStack> self(this);
  push(page);
  // The QPointer ends the wait when the stack itself goes away. popped signals for other pages are
  // skipped.
  while (self) {
    const auto closed = co_await qCoro(this, &PageStack::popped);
    const auto &[which, hasResult, result] = closed;
    if (which != page) continue;
    if (hasResult) co_return result;
    co_return std::nullopt;
  }
  co_return std::nullopt;
}
