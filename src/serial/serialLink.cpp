// The seven exchanges of the serial link.
#include "serial/serialLink.h"

#include <QElapsedTimer>
#include <QTimer>
#include <optional>

#include "common/console.h"
#include "common/decimal.h"
#include "common/delay.h"
#include "serial/serialReader.h"

using namespace std::chrono_literals;

namespace {

// A query's first reply, or why there is none: the console's text after "Error:".
struct Reply {
  std::optional<QString> text;
  QString why;
};

// Listens on the reader until the first reply to the command is complete: its first line end, or a
// pause of replySilence after the last byte. No byte within firstReply is no reply. The reply must be
// complete within firstReply as well and hold at most replyBytes: a board that keeps sending (values
// printed without a line end) would otherwise hold the query open as long as it sends, and all it
// sent would become the reply.
QCoro::Task<Reply> awaitReply(SerialReader &reader, const QString &command) {
  QByteArray received;
  std::optional<QString> failure;
  // The first item decides: bytes make the reply, an error item ends the query. Either wakes the
  // wait at once through this timer.
  QTimer firstItem;
  firstItem.setSingleShot(true);
  QObject::connect(&reader, &SerialReader::chunk, &firstItem, [&](const QByteArray &bytes) {
    if (failure) return;
    received += bytes;
    firstItem.start(0);
  });
  QObject::connect(&reader, &SerialReader::failed, &firstItem, [&](const QString &message, int) {
    if (!received.isEmpty() || failure) return;
    failure = message;
    firstItem.start(0);
  });
  reader.start();

  QElapsedTimer clock;
  clock.start();
  const auto left = [&clock] { return serialLimits::firstReply - std::chrono::milliseconds(clock.elapsed()); };
  while (received.isEmpty() && !failure) {
    if (left() <= 0ms) co_return Reply{std::nullopt, QStringLiteral("no reply to ") + command};
    co_await signalOrTimeout(&firstItem, &QTimer::timeout, left());
  }
  if (failure) co_return Reply{std::nullopt, *failure};
  const auto unfinished = [&command] {
    return Reply{
        std::nullopt,
        QStringLiteral("reply to %1 still running after %2 ms").arg(command).arg(serialLimits::firstReply.count())};
  };
  // Join a reply that arrives split over several chunks, up to its first line end or a pause.
  for (;;) {
    if (received.size() > serialLimits::replyBytes)
      co_return Reply{std::nullopt,
                      QStringLiteral("reply to %1 longer than %2 bytes").arg(command).arg(serialLimits::replyBytes)};
    if (received.contains('\n')) break;
    const auto rest = left();
    if (rest <= 0ms) co_return unfinished();
    if (co_await signalOrTimeout(&reader, &SerialReader::chunk, std::min(serialLimits::replySilence, rest))) continue;
    // The time ran out: a pause that ends the reply, unless the window closed first.
    if (rest < serialLimits::replySilence) co_return unfinished();
    break;
  }
  co_return Reply{uint8ListToString(received), {}};
}

// How one write on a freshly opened port went.
enum class Sent { Yes, NotOpen, Failed };

struct WriteSteps {
  sp_mode mode = SP_MODE_WRITE;
  std::chrono::milliseconds beforeOpen{0};  // pause between the first close and the open
  std::chrono::milliseconds afterOpen{0};   // pause after the open, whether it worked or not
  std::chrono::milliseconds afterWrite{0};  // pause between the write and the close
};

// The write exchanges' common steps: close, open, apply the port settings, write, wait, close.
// A library error is said on the console ("err:") and closes the port.
QCoro::Task<Sent> writeOnce(QString portName, QString command, WriteSteps steps) {
  SerialPort port(portName);
  try {
    port.close();
    if (steps.beforeOpen.count() > 0) co_await delay(steps.beforeOpen);
    const bool open = port.open(steps.mode);
    if (steps.afterOpen.count() > 0) co_await delay(steps.afterOpen);
    if (!open) co_return Sent::NotOpen;
    port.applySettings();
    port.write(command);
    co_await delay(steps.afterWrite);
    port.close();
    co_return Sent::Yes;
  } catch (const SerialError &e) {
    console(QStringLiteral("err:") + e.message);
    port.close();
    co_return Sent::Failed;
  }
}

// One attempt of the confirmed write: true when the command went out.
QCoro::Task<bool> writeCheckAttempt(const QString &portName, const QString &command, int waitMs) {
  const Sent sent = co_await writeOnce(portName, command, {SP_MODE_WRITE, 0ms, 0ms, std::chrono::milliseconds(waitMs)});
  if (sent == Sent::NotOpen) {
    console(QStringLiteral("openError:") + command);
    co_await delay(500ms);
  }
  co_return sent == Sent::Yes;
}

QCoro::Task<bool> prepareAttempt(const QString &portName) {
  const Sent sent = co_await writeOnce(portName, QStringLiteral("00990;"), {SP_MODE_WRITE, 1s, 100ms, 200ms});
  if (sent == Sent::NotOpen) {
    console(QStringLiteral("openErrorPrepare"));
    co_await delay(500ms);
  }
  co_return sent == Sent::Yes;
}

// Attempts are numbered from the retry count; one numbered 4 or more is the last.
template <typename Attempt>
QCoro::Task<bool> withAttempts(int retry, Attempt attempt) {
  for (int number = retry;; ++number) {
    if (co_await attempt()) co_return true;
    if (number >= 4) co_return false;
  }
}

}  // namespace

QCoro::Task<bool> SerialWrite(QString portName, QString command) {
  co_return co_await writeOnce(portName, command, {SP_MODE_READ_WRITE, 0ms, 0ms, 100ms}) == Sent::Yes;
}

QCoro::Task<bool> SerialWriteCheck(int retry, QString portName, QString command, int waitMs) {
  co_return co_await withAttempts(retry, [&] { return writeCheckAttempt(portName, command, waitMs); });
}

QCoro::Task<bool> SerialWritePrepare(int retry, QString portName) {
  co_return co_await withAttempts(retry, [&] { return prepareAttempt(portName); });
}

QCoro::Task<void> deviceDataFetch(SerialPortPtr port, QString command, std::function<void(const QString &)> handler) {
  SerialReader reader(port, 10);
  std::optional<SerialError> error;
  try {
    port->close();
    if (!port->open(SP_MODE_READ_WRITE)) co_return;
    port->applySettings();
    port->write(command);
    co_await delay(100ms);
    // Bytes that came during the pause wait in the port's buffer and are the first chunk.
    QObject::connect(&reader, &SerialReader::chunk, &reader,
                     [&handler](const QByteArray &bytes) { handler(uint8ListToString(bytes)); });
    reader.start();
    co_await delay(1500ms);
    co_await reader.stop();
    port->close();
    co_await delay(1500ms);
  } catch (const SerialError &e) {
    error = e;
  }
  if (error) {
    console(QStringLiteral("Error:") + error->message);
    co_await reader.stop();
    port->close();
  }
}

namespace {

// The common part of the two queries: the first reply, or why there is none (already said on the
// console). The port is closed afterwards in every case.
QCoro::Task<std::optional<QString>> query(SerialPortPtr port, QString command) {
  SerialReader reader(port, 10);
  Reply reply;
  std::optional<SerialError> error;
  try {
    port->close();
    if (!port->open(SP_MODE_READ_WRITE)) co_return std::nullopt;
    port->applySettings();
    port->write(command);
    reply = co_await awaitReply(reader, command);
  } catch (const SerialError &e) {
    error = e;
  }
  co_await reader.stop();
  port->close();
  if (error) {
    console(QStringLiteral("Error:") + error->message);
    co_return std::nullopt;
  }
  if (!reply.text) console(QStringLiteral("Error:") + reply.why);
  co_return reply.text;
}

}  // namespace

QCoro::Task<int> paramUpdate(SerialPortPtr port, QString command) {
  const std::optional<QString> text = co_await query(port, command);
  if (!text) co_return 65535;
  // A device's reply that is no number must not take the program down: it counts as a failure.
  const std::optional<int> value = decimalNumber(*text);
  if (!value) {
    console(QStringLiteral("Error:reply to %1 is not a number: %2").arg(command, text->trimmed()));
    co_return 65535;
  }
  co_return *value;
}

QCoro::Task<QString> paramUpdateStr(SerialPortPtr port) {
  co_return (co_await query(port, QStringLiteral("ready;"))).value_or(QString());
}

QCoro::Task<void> TempForUno4(SerialPortPtr port) {
  try {
    port->close();
    if (!port->open(SP_MODE_READ_WRITE)) co_return;
    port->applySettingsByConfig();
    co_await delay(500ms);
    port->close();
  } catch (const SerialError &e) {
    console(QStringLiteral("Error:") + e.message);
    port->close();
  }
}
