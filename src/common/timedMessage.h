// A page's status message that empties itself after a while.
#pragma once

#include <QString>
#include <chrono>
#include <functional>

class QWidget;

// Shows text as the page's message for the time, unless the page holding the widget has left its
// stack. With blinkFirst the message is emptied and drawn before, so the same text again shows
// anew. Every message has its own timer: an earlier one may empty a later message. The message is
// the widget's own, so it lives as long as the timer may run.
void showTimedMessage(QWidget *widget, QString &message, const QString &text, std::chrono::milliseconds time,
                      const std::function<void()> &redraw, bool blinkFirst = true);
