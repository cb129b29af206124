// Timing of every serial exchange against the device simulator, beside the fixed waits the
// protocol gives it, and the longest stall of the UI event loop while exchanges run.
#include "qvtest.h"
#include "serial/serialLink.h"
#include "simControl.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

const QString kPort = QStringLiteral("/dev/ttyACM0");

// Ticks every millisecond and remembers the longest gap between two ticks.
class StallMeter : public QObject {
 public:
  StallMeter() {
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, [this] {
      const qint64 now = clock.nsecsElapsed();
      if (last >= 0) longest = std::max(longest, now - last);
      last = now;
    });
  }
  void start() {
    longest = 0;
    last = -1;
    clock.start();
    timer.start(1);
  }
  double stop() {
    timer.stop();
    return std::max(0.0, longest / 1e6 - 1.0);  // beyond the tick itself
  }

 private:
  QTimer timer;
  QElapsedTimer clock;
  qint64 last = -1;
  qint64 longest = 0;
};

struct Kind {
  const char *name;
  double specifiedMs;  // the fixed waits of the exchange; 0 when it has none
  std::function<QCoro::Task<void>()> run;
};

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int threadCount() { return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); }

}  // namespace

int main(int argc, char *argv[]) {
  qvtest::prepareEnvironment();
  QApplication app(argc, argv);
  qvtest::prepareApplication(app);
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6)});
  const SerialPortPtr port = makeSerialPort(kPort);
  const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 5;

  const QList<Kind> kinds{
      {"SerialWrite", 100, [] { return []() -> QCoro::Task<void> { co_await SerialWrite(kPort, "complete;"); }(); }},
      {"SerialWriteCheck (5 ms)", 5,
       [] { return []() -> QCoro::Task<void> { co_await SerialWriteCheck(0, kPort, "14201;"); }(); }},
      {"SerialWriteCheck (1 ms)", 1,
       [] { return []() -> QCoro::Task<void> { co_await SerialWriteCheck(0, kPort, "14201;", 1); }(); }},
      {"SerialWritePrepare", 1300, [] { return []() -> QCoro::Task<void> { co_await SerialWritePrepare(0, kPort); }(); }},
      {"deviceDataFetch", 3100,
       [port] {
         return [](SerialPortPtr p) -> QCoro::Task<void> {
           co_await deviceDataFetch(p, "read100;", [](const QString &) {});
         }(port);
       }},
      {"paramUpdate", 0,
       [port] { return [](SerialPortPtr p) -> QCoro::Task<void> { co_await paramUpdate(p, "version"); }(port); }},
      {"paramUpdateStr", 0,
       [port] { return [](SerialPortPtr p) -> QCoro::Task<void> { co_await paramUpdateStr(p); }(port); }},
      {"TempForUno4", 500, [port] { return [](SerialPortPtr p) -> QCoro::Task<void> { co_await TempForUno4(p); }(port); }},
  };

  const int idleThreads = threadCount();
  StallMeter meter;
  std::printf("%-26s %12s %12s %8s %10s\n", "exchange", "measured ms", "fixed ms", "ratio", "stall ms");
  double worstStall = 0;
  // Timings run straight on the program's event loop (no test harness loop in between); the stall
  // meter ticks in a second pass so its own timer does not disturb the timings.
  bool finished = false;
  auto measure = [&]() -> QCoro::Task<void> {
    for (const Kind &kind : kinds) {
      QList<double> times;
      for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        co_await kind.run();
        times << clock.nsecsElapsed() / 1e6;
      }
      meter.start();
      co_await kind.run();
      const double stall = meter.stop();
      std::sort(times.begin(), times.end());
      const double median = times[times.size() / 2];
      worstStall = std::max(worstStall, stall);
      if (kind.specifiedMs > 0)
        std::printf("%-26s %12.2f %12.0f %8.3f %10.2f\n", kind.name, median, kind.specifiedMs,
                    median / kind.specifiedMs, stall);
      else
        std::printf("%-26s %12.2f %12s %8s %10.2f\n", kind.name, median, "reply", "-", stall);
    }
    finished = true;
  };
  auto running = measure();
  while (!finished) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

  // Nothing may keep running once no exchange runs: no reader thread, no timer, no CPU.
  auto idle = [](int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  };
  idle(100);
  const double cpuBefore = cpuSeconds();
  idle(2000);
  const double idleCpu = cpuSeconds() - cpuBefore;
  std::printf("\nlongest event-loop stall: %.2f ms\n", worstStall);
  std::printf("threads before: %d, after: %d\n", idleThreads, threadCount());
  std::printf("CPU while idle for 2 s: %.1f ms\n", idleCpu * 1000);
  return 0;
}
