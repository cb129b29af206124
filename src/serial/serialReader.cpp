// The reader thread of one exchange.
#include "serial/serialReader.h"

#include "common/delay.h"

SerialReader::SerialReader(SerialPortPtr p, int wait) : port(std::move(p)), waitMs(wait) {}

SerialReader::~SerialReader() {
  // Normally stopped and ended already; this only covers an exchange torn down by an exception.
  stopping = true;
  if (worker.joinable()) worker.join();
}

void SerialReader::start() {
  if (worker.joinable() || !port || !port->handle()) return;
  stopping = false;
  ended = false;
  worker = std::thread([this] { run(); });
}

QCoro::Task<void> SerialReader::stop() {
  stopping = true;
  if (!worker.joinable()) co_return;
  // The thread may sit in its wait for up to its time-out; joining at once would block the UI.
  if (!ended) co_await signalOrTimeout(this, &SerialReader::threadEnded, std::chrono::milliseconds(waitMs * 10));
  worker.join();
}

void SerialReader::run() {
  const SerialLibrary *lib = port->library();
  sp_port *handle = port->handle();
  sp_event_set *events = nullptr;
  if (lib->new_event_set(&events) != SP_OK) events = nullptr;
  if (events && lib->add_port_events(events, handle, SP_EVENT_RX_READY) != SP_OK) {
    lib->free_event_set(events);
    events = nullptr;
  }
  while (!stopping) {
    if (events) {
      lib->wait(events, unsigned(waitMs));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    }
    if (stopping) break;
    const int waiting = lib->input_waiting(handle);
    if (waiting > 0) {
      QByteArray bytes(waiting, Qt::Uninitialized);
      const int got = lib->nonblocking_read(handle, bytes.data(), size_t(waiting));
      if (got > 0) {
        bytes.truncate(got);
        // Queued to this object's (the UI) thread; dropped if the object is gone by then.
        QMetaObject::invokeMethod(this, [this, bytes] { emit chunk(bytes); }, Qt::QueuedConnection);
      }
    } else if (waiting < 0) {
      const QString message = lib->lastErrorText();
      const int code = lib->last_error_code();
      QMetaObject::invokeMethod(this, [this, message, code] { emit failed(message, code); },
                                Qt::QueuedConnection);
      // A port that keeps failing would flood the UI thread; give it the wait before asking again.
      std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    }
  }
  if (events) lib->free_event_set(events);
  ended = true;
  QMetaObject::invokeMethod(this, [this] { emit threadEnded(); }, Qt::QueuedConnection);
}
