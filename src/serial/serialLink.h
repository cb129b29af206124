// The serial link: every exchange with a device. Each operation opens the port, does one
// exchange and closes it again; nothing is held between exchanges.
#pragma once

#include "serial/serialPort.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>

namespace serialLimits {
// No first reply to a query within this time counts like a port that does not open; so does a
// reply still running when it has passed.
inline constexpr std::chrono::milliseconds firstReply{2000};
// A reply longer than this is no reply: a real one is a model name or a number.
inline constexpr qsizetype replyBytes = 1024;
// A reply without a line end is complete once the line has been silent this long.
inline constexpr std::chrono::milliseconds replySilence{30};
}  // namespace serialLimits

// Plain write on a port opened for reading and writing, then 100 ms; false on failure.
QCoro::Task<bool> SerialWrite(QString portName, QString command);

// Confirmed write on a write-only port, waiting waitMs after the write; up to five attempts
// (numbered from retry) until one succeeds.
QCoro::Task<bool> SerialWriteCheck(int retry, QString portName, QString command, int waitMs = 5);

// The prepare command "00990;" with its pauses; attempts as SerialWriteCheck.
QCoro::Task<bool> SerialWritePrepare(int retry, QString portName);

// Channel read: sends the command and hands every received chunk, as text, to the handler
// for 1.5 s; then closes the port and waits a further 1.5 s. A port that does not open
// ends it at once.
QCoro::Task<void> deviceDataFetch(SerialPortPtr port, QString command,
                                  std::function<void(const QString &)> handler);

// Numeric query: the first reply as a decimal number; 65535 when the port does not open,
// the library fails, no complete reply of at most 1 KiB comes in time or the reply is not a number.
QCoro::Task<int> paramUpdate(SerialPortPtr port, QString command);

// Model query ("ready;"): the first reply exactly as received; the empty text on failure.
QCoro::Task<QString> paramUpdateStr(SerialPortPtr port);

// Port wake-up: open, apply a fresh configuration, 500 ms, close.
QCoro::Task<void> TempForUno4(SerialPortPtr port);
