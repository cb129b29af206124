// Serial-port objects over the run-time-loaded library.
#include "serial/serialPort.h"

namespace {
QString text(const char *s) { return s ? QString::fromUtf8(s) : QString(); }
}  // namespace

// A missing library or an unknown name leaves port null; open then reports false, so the settings
// and write calls come only after a successful open.
SerialPort::SerialPort(const QString &name) : portName(name), lib(SerialLibrary::get()) {
  if (!lib) return;
  if (lib->get_port_by_name(portName.toUtf8().constData(), &port) != SP_OK) port = nullptr;
}

// Closing first releases an open port before the library frees the port object.
SerialPort::~SerialPort() {
  close();
  if (port) lib->free_port(port);
}

QString SerialPort::manufacturer() const { return port ? text(lib->get_port_usb_manufacturer(port)) : QString(); }

QString SerialPort::product() const { return port ? text(lib->get_port_usb_product(port)) : QString(); }

bool SerialPort::open(sp_mode mode) {
  if (!port) return false;
  // opened records the outcome so close calls the library only for a port this object opened.
  opened = lib->open(port, mode) == SP_OK;
  return opened;
}

void SerialPort::close() {
  if (port && opened) lib->close(port);
  opened = false;
}

// Reads the USB product string on each call; "UNO R4 Minima" gives 115200, any other product or
// none gives 9600.
int SerialPort::baudRate() const { return product() == QLatin1String("UNO R4 Minima") ? 115200 : 9600; }

// Each call goes through serialCheck, so the first failing setting throws and the ones after it
// are not applied.
void SerialPort::applySettings() {
  const int baud = baudRate();
  serialCheck(*lib, lib->set_baudrate(port, baud));
  serialCheck(*lib, lib->set_bits(port, 8));
  serialCheck(*lib, lib->set_parity(port, SP_PARITY_NONE));
  serialCheck(*lib, lib->set_stopbits(port, 1));
  serialCheck(*lib, lib->set_dtr(port, SP_DTR_ON));
}

void SerialPort::applySettingsByConfig() {
  // config frees the configuration when it leaves scope, also when set_config throws.
  const SerialConfigPtr config = portSettingsConfig(*lib, baudRate());
  serialCheck(*lib, lib->set_config(port, config.get()));
}

void SerialPort::write(const QString &command) {
  const QByteArray bytes = stringToUint8List(command);
  serialCheck(*lib, lib->nonblocking_write(port, bytes.constData(), size_t(bytes.size())));
}

SerialConfigPtr portSettingsConfig(const SerialLibrary &lib, int baudRate) {
  sp_port_config *created = nullptr;
  serialCheck(lib, lib.new_config(&created));
  // Wrapped before any further check, so a throw from a later setting still frees the
  // configuration.
  SerialConfigPtr config(created, lib.free_config);
  serialCheck(lib, lib.set_config_baudrate(config.get(), baudRate));
  serialCheck(lib, lib.set_config_bits(config.get(), 8));
  serialCheck(lib, lib.set_config_parity(config.get(), SP_PARITY_NONE));
  serialCheck(lib, lib.set_config_stopbits(config.get(), 1));
  serialCheck(lib, lib.set_config_dtr(config.get(), SP_DTR_ON));
  // Some library releases leave XON/XOFF out of a new configuration's "leave as is" fields, holding
  // whatever the heap held: the port would refuse the configuration or have its flow control changed.
  serialCheck(lib, lib.set_config_xon_xoff(config.get(), SP_XONXOFF_INVALID));
  return config;
}

QStringList availablePorts() {
  QStringList names;
  const SerialLibrary *lib = SerialLibrary::get();
  if (!lib) return names;
  sp_port **list = nullptr;
  // A failing listing or a null array gives an empty list rather than an error.
  if (lib->list_ports(&list) != SP_OK || !list) return names;
  // The array ends at a null entry.
  for (sp_port **p = list; *p; ++p) names << text(lib->get_port_name(*p));
  lib->free_port_list(list);
  return names;
}

QByteArray stringToUint8List(const QString &text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  // Only the low byte of each character is kept: U+0100 becomes byte 0x00, so characters above
  // U+00FF do not survive.
  for (const QChar c : text) bytes.append(char(c.unicode() & 0xFF));
  return bytes;
}

QString uint8ListToString(const QByteArray &bytes) { return QString::fromLatin1(bytes); }
