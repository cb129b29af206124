// A page's status message that empties itself after a while.
#include "common/timedMessage.h"

#include <QTimer>
#include <QWidget>

#include "common/pageStack.h"

void showTimedMessage(QWidget *widget, QString &message, const QString &text, std::chrono::milliseconds time,
                      const std::function<void()> &redraw, bool blinkFirst) {
  // The check runs both now and when the timer fires, since the page may leave its stack in
  // between.
  if (!PageStack::stillOpen(widget)) return;
  if (blinkFirst) {
    message.clear();
    redraw();
  }
  message = text;
  redraw();
  // With widget as context, Qt drops the call if the widget is destroyed first. The message is
  // captured by reference, not copied.
  QTimer::singleShot(time, Qt::PreciseTimer, widget, [widget, &message, redraw] {
    if (!PageStack::stillOpen(widget)) return;
    message.clear();
    redraw();
  });
}
