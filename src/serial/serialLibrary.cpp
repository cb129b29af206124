// Loads the serial library once: LIBSERIALPORT_PATH (a file, or a folder holding it), else the system's.
#include "serial/serialLibrary.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace {

constexpr const char *kSystemLibrary = "libserialport.so.0";

// LIBSERIALPORT_PATH when it names something that exists; empty when it is unset or stale.
QString configuredPath() {
  const QString configured = qEnvironmentVariable("LIBSERIALPORT_PATH");
  if (configured.isEmpty() || !QFileInfo::exists(configured)) return {};
  return configured;
}

QString resolvePath() {
  const QString configured = configuredPath();
  // A variable left over from another installation must not hide the real devices: the system's
  // library is found through the library search then.
  if (configured.isEmpty()) return QString::fromLatin1(kSystemLibrary);
  const QFileInfo info(configured);
  if (!info.isDir()) return configured;
  // A folder: the platform's file name of the library inside it.
  const QDir dir(configured);
  for (const char *name : {kSystemLibrary, "libserialport.so"}) {
    if (dir.exists(QString::fromLatin1(name))) return dir.filePath(QString::fromLatin1(name));
  }
  return dir.filePath(QString::fromLatin1(kSystemLibrary));
}

template <typename F>
bool bind(void *handle, const char *name, F &slot) {
  slot = reinterpret_cast<F>(dlsym(handle, name));
  return slot != nullptr;
}

SerialLibrary *load() {
  const QString configured = qEnvironmentVariable("LIBSERIALPORT_PATH");
  if (!configured.isEmpty() && !QFileInfo::exists(configured))
    qWarning().noquote() << "LIBSERIALPORT_PATH names no file or folder:" << configured
                         << "- loading the system's" << kSystemLibrary;
  const QString path = resolvePath();
  void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    qWarning().noquote() << "Error: the serial library could not be loaded from" << path << "-"
                         << QString::fromLocal8Bit(dlerror()) << "- no serial ports are available";
    return nullptr;
  }
  auto *lib = new SerialLibrary;
  bool ok = true;
#define QV_BIND(field) ok = bind(handle, "sp_" #field, lib->field) && ok
  QV_BIND(list_ports);
  QV_BIND(free_port_list);
  QV_BIND(get_port_by_name);
  QV_BIND(free_port);
  QV_BIND(get_port_name);
  QV_BIND(get_port_usb_manufacturer);
  QV_BIND(get_port_usb_product);
  QV_BIND(open);
  QV_BIND(close);
  QV_BIND(set_baudrate);
  QV_BIND(set_bits);
  QV_BIND(set_parity);
  QV_BIND(set_stopbits);
  QV_BIND(set_dtr);
  QV_BIND(new_config);
  QV_BIND(free_config);
  QV_BIND(set_config);
  QV_BIND(set_config_baudrate);
  QV_BIND(set_config_bits);
  QV_BIND(set_config_parity);
  QV_BIND(set_config_stopbits);
  QV_BIND(set_config_dtr);
  QV_BIND(set_config_xon_xoff);
  QV_BIND(nonblocking_write);
  QV_BIND(nonblocking_read);
  QV_BIND(input_waiting);
  QV_BIND(new_event_set);
  QV_BIND(add_port_events);
  QV_BIND(wait);
  QV_BIND(free_event_set);
  QV_BIND(last_error_code);
  QV_BIND(last_error_message);
  QV_BIND(free_error_message);
#undef QV_BIND
  if (!ok) {
    qWarning().noquote() << "Error: the serial library" << path
                         << "lacks functions this program needs - no serial ports are available";
    delete lib;
    dlclose(handle);
    return nullptr;
  }
  // The handle stays open for the whole run: every thread uses the same entry points.
  return lib;
}

}  // namespace

const SerialLibrary *SerialLibrary::get() {
  static const SerialLibrary *const instance = load();
  return instance;
}

QString SerialLibrary::libraryPath() { return resolvePath(); }

QString SerialLibrary::lastErrorText() const {
  char *message = last_error_message();
  const QString text = message ? QString::fromLocal8Bit(message) : QString();
  if (message) free_error_message(message);
  return text;
}

int serialCheck(const SerialLibrary &lib, int result) {
  if (result < 0) {
    SerialError error;
    error.code = result == SP_ERR_FAIL ? lib.last_error_code() : result;
    error.message = result == SP_ERR_FAIL  ? lib.lastErrorText()
                    : result == SP_ERR_ARG ? QStringLiteral("Invalid argument")
                    : result == SP_ERR_MEM ? QStringLiteral("Memory allocation failed")
                                           : QStringLiteral("Operation not supported");
    throw error;
  }
  return result;
}
