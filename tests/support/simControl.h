// Test-side control of the device simulator: its configuration, the devices' memory and the session log.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace sim {

// One write the device received, at a time in milliseconds of the steady clock.
struct Write {
  double ms = 0;
  QByteArray bytes;
};

// One open..close of the port, or one failed open.
struct Session {
  QString mode;  // "r", "w" or "rw"
  bool opened = false;
  int baudRate = -1, bits = -1, parity = -1, stopBits = -1, dtr = -1;  // -1: not set in the session
  int xonXoff = -1;                                                    // flow control, as above
  QString settingsVia;                                                 // "setters", "config", "both" or "none"
  double openMs = 0;
  double closeMs = -1;  // -1: still open, or the open failed
  QList<Write> writes;
  QByteArray received;  // every byte of the session, joined
  QStringList commands;
};

// Replaces the simulator's whole configuration (memories and logs start afresh); a configuration
// the simulator rejects ends the test run with the reason.
void configure(const QJsonObject &config);
// The same with only a list of ports.
void configure(const QJsonArray &ports);
// Back to the file QVSIM_CONFIG names (no ports without one).
void reset();

// A device's memory: the value at an address, -1 when the port or the address is unknown.
int memory(const QString &port, int address);
void setMemory(const QString &port, int address, int value);

QList<Session> log(const QString &port);
// Forgets the finished sessions of the port (of every port for the empty name).
void clearLog(const QString &port = QString());
// Every command the device received, across sessions, in order ("read100;", "version", "11797;").
QStringList commands(const QString &port);

// A port entry with a device of the model behind it: manufacturer "Arduino LLC", product "Arduino
// Leonardo" ("UNO R4 Minima" for qv-lumir). `extra` adds or replaces keys (e.g. "memory", "faults").
QJsonObject device(const QString &port, const QString &model, int version, int direction = 0,
                   const QJsonObject &extra = {});

}  // namespace sim
