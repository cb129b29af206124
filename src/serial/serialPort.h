// A serial-port object: one port of the serial library, made from its name.
#pragma once

#include "serial/serialLibrary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class SerialPort {
 public:
  explicit SerialPort(const QString &name);
  ~SerialPort();
  SerialPort(const SerialPort &) = delete;
  SerialPort &operator=(const SerialPort &) = delete;

  QString name() const { return portName; }
  // USB strings of the port; the empty text when it has none or the library is missing.
  QString manufacturer() const;
  QString product() const;

  // Opens in the given mode; reports failure instead of throwing.
  bool open(sp_mode mode);
  // Closes when open; a port that is not open stays closed.
  void close();
  bool isOpen() const { return opened; }

  // 115200 baud for an "UNO R4 Minima" board, else 9600; 8 data bits, no parity, 1 stop bit, DTR on.
  int baudRate() const;
  // Applies those settings to the open port (throws SerialError).
  void applySettings();
  // Applies them through a freshly built configuration (the wake-up's way; throws SerialError).
  void applySettingsByConfig();
  // Writes without blocking, one byte per character (throws SerialError).
  void write(const QString &command);

  sp_port *handle() const { return port; }
  const SerialLibrary *library() const { return lib; }

 private:
  QString portName;
  const SerialLibrary *lib = nullptr;
  sp_port *port = nullptr;
  bool opened = false;
};

// A configuration of the library, freed through it.
using SerialConfigPtr = std::unique_ptr<sp_port_config, decltype(&::sp_free_config)>;

// A fresh configuration that changes only the port settings: the baud rate, 8 data bits, no parity,
// 1 stop bit, DTR on; everything else stays as the port has it (throws SerialError).
SerialConfigPtr portSettingsConfig(const SerialLibrary &lib, int baudRate);

using SerialPortPtr = std::shared_ptr<SerialPort>;
inline SerialPortPtr makeSerialPort(const QString &name) { return std::make_shared<SerialPort>(name); }

// The names of all serial ports, in the library's order; empty without a library.
QStringList availablePorts();

// The command as bytes: the low 8 bits of every character, nothing added.
QByteArray stringToUint8List(const QString &text);
// Received bytes as text, one character per byte.
QString uint8ListToString(const QByteArray &bytes);
