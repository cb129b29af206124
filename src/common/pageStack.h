// The window's pages: push, pop and replace, and a pushed page handing a result back to its opener.
#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QStackedWidget>
#include <QVariant>
#include <optional>

class PageStack : public QStackedWidget {
  Q_OBJECT
 public:
  explicit PageStack(QWidget *parent = nullptr);

  // The page stack that holds a widget (walking up its parents); nullptr when it is on none.
  static PageStack *of(const QWidget *widget);
  // The page (a direct child of the stack) that holds a widget.
  static QWidget *pageOf(const QWidget *widget);
  // Whether the page that holds a widget is still on its stack, or the widget is on none yet: a page
  // closed meanwhile shows no more messages.
  static bool stillOpen(const QWidget *widget);

  // Shows the page above the current one; the stack owns it.
  void push(QWidget *page);
  // Removes the page (and the ones above it) without a result; its opener gets no value.
  void pop(QWidget *page);
  // Removes the page, handing the result to an opener that awaits it.
  void popWithResult(QWidget *page, const QVariant &result);
  // Puts the new page in the place of the old one; the pages below stay.
  void replace(QWidget *oldPage, QWidget *newPage);
  // Pushes the page and waits until it is popped: its result, or no value.
  QCoro::Task<std::optional<QVariant>> pushForResult(QWidget *page);

  int depth() const { return count(); }
  QWidget *top() const { return count() ? widget(count() - 1) : nullptr; }

 signals:
  // A page left the stack, with or without a result. It is deleted later.
  void popped(QWidget *page, bool hasResult, const QVariant &result);
  // The pages changed (a title bar shows its back control only above another page).
  void pagesChanged();

 private:
  void remove(QWidget *page, bool hasResult, const QVariant &result);
};
