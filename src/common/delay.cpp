// Awaitable pauses on a precise one-shot timer.
#include "common/delay.h"

QCoro::Task<void> delay(std::chrono::milliseconds duration) {
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setSingleShot(true);
  timer.start(duration);
  co_await signalOrTimeout(&timer, &QTimer::timeout);
}
