// The reader of one exchange: a background thread that waits for received bytes and posts them
// to the UI thread as chunks.
#pragma once

#include "serial/serialPort.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <atomic>
#include <thread>

class SerialReader : public QObject {
  Q_OBJECT
 public:
  // The thread waits up to waitMs for the data-received event before asking again.
  SerialReader(SerialPortPtr port, int waitMs = 10);
  ~SerialReader() override;

  // Starts the thread (listening). Idempotent.
  void start();
  // Ends the listening without holding up the UI thread: the thread notices within its wait.
  QCoro::Task<void> stop();
  bool listening() const { return worker.joinable(); }

 signals:
  // Delivered on the UI thread, in arrival order.
  void chunk(const QByteArray &bytes);
  void failed(const QString &message, int code);
  void threadEnded();

 private:
  void run();

  SerialPortPtr port;
  int waitMs;
  std::atomic_bool stopping{false};
  std::atomic_bool ended{false};
  std::thread worker;
};
