// One program-wide debouncer.
#include "common/debounce.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>

namespace {

struct Pending {
  QPointer<QTimer> timer;
  std::function<void()> call;
};

QHash<QString, Pending> &pendingByTag() {
  static QHash<QString, Pending> pending;
  return pending;
}

}  // namespace

void debounce(const QString &tag, int ms, std::function<void()> call) {
  Pending &pending = pendingByTag()[tag];
  if (!pending.timer) {
    // Owned by the application, so the timers go with it at the end of the run.
    pending.timer = new QTimer(QCoreApplication::instance());
    pending.timer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the call must not come sooner than asked.
    pending.timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(pending.timer, &QTimer::timeout, [tag] {
      auto found = pendingByTag().find(tag);
      if (found == pendingByTag().end() || !found->call) return;
      // Taken out first: the call may schedule the next one under the same tag.
      std::function<void()> due = std::move(found->call);
      found->call = nullptr;
      due();
    });
  }
  pending.call = std::move(call);
  pending.timer->start(ms);
}
