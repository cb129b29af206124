// Awaitable pauses and signal waits. Pauses run on precise timers: Qt's default coarse timers may
// fire up to 5 % early, which would shorten the device protocol's waits.
#pragma once

#include <QCoreApplication>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <memory>

QCoro::Task<void> delay(std::chrono::milliseconds duration);

namespace detail {

// Resumes the awaiting coroutine at the first emission of a signal or when the time is up.
// The signal's arguments are not looked at, so private signals (QTimer::timeout and the like)
// can be awaited as well. The coroutine resumes from the event loop right after the emission.
template <typename Sender, typename Signal>
class SignalAwaiter {
  // Shared with the connections, which may outlive the awaiter by a moment.
  struct Shared {
    std::coroutine_handle<> handle;
    bool done = false;
    bool fired = false;
    QList<QMetaObject::Connection> connections;
    QTimer *timer = nullptr;
  };

 public:
  SignalAwaiter(Sender *sender, Signal signal, std::chrono::milliseconds timeout)
      : sender(sender), signal(signal), timeout(timeout), shared(std::make_shared<Shared>()) {}

  bool await_ready() const noexcept { return !sender; }
  void await_suspend(std::coroutine_handle<> handle) {
    shared->handle = handle;
    auto finish = [state = shared](bool emitted) {
      if (state->done) return;
      state->done = true;
      state->fired = emitted;
      // Disconnect before resuming: the coroutine may await the same signal again at once.
      for (const QMetaObject::Connection &c : std::as_const(state->connections)) QObject::disconnect(c);
      if (state->timer) {
        state->timer->stop();
        state->timer->deleteLater();
      }
      // Resume from the event loop, not inside the emission: the coroutine may well destroy the
      // sender (a finished process, a network reply), which its emitting code would not survive.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [handle = state->handle] { handle.resume(); }, Qt::QueuedConnection);
    };
    shared->connections << QObject::connect(sender, signal, sender, [finish] { finish(true); });
    shared->connections << QObject::connect(sender, &QObject::destroyed, [finish] { finish(false); });
    if (timeout.count() >= 0) {
      shared->timer = new QTimer;
      shared->timer->setSingleShot(true);
      shared->timer->setTimerType(Qt::PreciseTimer);
      shared->connections << QObject::connect(shared->timer, &QTimer::timeout, [finish] { finish(false); });
      shared->timer->start(timeout);
    }
  }
  bool await_resume() const noexcept { return shared->fired; }

 private:
  QPointer<Sender> sender;
  Signal signal;
  std::chrono::milliseconds timeout;
  std::shared_ptr<Shared> shared;
};

}  // namespace detail

// co_await signalOrTimeout(obj, &T::signal, 30ms): true when the signal came, false when the time
// ran out or the sender went away. A negative timeout waits without limit.
template <typename Sender, typename Signal>
detail::SignalAwaiter<Sender, Signal> signalOrTimeout(Sender *sender, Signal signal,
                                                      std::chrono::milliseconds timeout = std::chrono::milliseconds(-1)) {
  return detail::SignalAwaiter<Sender, Signal>(sender, signal, timeout);
}
