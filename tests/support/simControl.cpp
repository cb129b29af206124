// Test-side control of the device simulator, through its own entry points in the loaded library.
#include "simControl.h"

#include <dlfcn.h>

#include <QJsonDocument>
#include <QtGlobal>

#include "../../sim/qvsimControl.h"

namespace sim {

namespace {

// The simulator's entry points. dlopen of the file the program loads through LIBSERIALPORT_PATH gives
// the same instance, so what the program does shows here.
struct Entries {
  // Each slot has the exact pointer type of the simulator's declared function, so every call
  // through it is checked against the header's signature; a slot stays null only until entries()
  // binds it.
  decltype(&qvsim_configure) configure = nullptr;
  decltype(&qvsim_reset) reset = nullptr;
  decltype(&qvsim_memory) memory = nullptr;
  decltype(&qvsim_set_memory) setMemory = nullptr;
  decltype(&qvsim_log) log = nullptr;
  decltype(&qvsim_clear_log) clearLog = nullptr;
  decltype(&qvsim_free) free = nullptr;
};

// Looks the name up in the opened library and ends the whole test run when it is absent, so no
// slot of a returned Entries is ever null.
template <typename F>
void bind(void *handle, const char *name, F &slot) {
  slot = reinterpret_cast<F>(dlsym(handle, name));
  if (!slot) qFatal("the device simulator %s lacks %s", QVSIM_LIBRARY, name);
}

// Loads the library once, on first use, through a function-local static; RTLD_NOW resolves every
// symbol at load, and a missing library ends the run with dlerror's reason. The handle is not
// closed here, so the bound pointers stay valid for the rest of the run.
const Entries &entries() {
  static const Entries loaded = [] {
    void *handle = dlopen(QVSIM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) qFatal("cannot load the device simulator %s: %s", QVSIM_LIBRARY, dlerror());
    Entries e;
    bind(handle, "qvsim_configure", e.configure);
    bind(handle, "qvsim_reset", e.reset);
    bind(handle, "qvsim_memory", e.memory);
    bind(handle, "qvsim_set_memory", e.setMemory);
    bind(handle, "qvsim_log", e.log);
    bind(handle, "qvsim_clear_log", e.clearLog);
    bind(handle, "qvsim_free", e.free);
    return e;
  }();
  return loaded;
}

// The simulator reports a problem as text it allocated, or null on success; the text is copied
// first because it is handed back to qvsim_free before qFatal prints it.
void failOn(char *problem, const char *what) {
  if (!problem) return;
  const QByteArray text(problem);
  entries().free(problem);
  qFatal("device simulator %s: %s", what, text.constData());
}

double number(const QJsonValue &value, double absent) {
  return value.isDouble() ? value.toDouble() : absent;
}

}  // namespace

void configure(const QJsonObject &config) {
  // The compact JSON lives in a temporary that lasts until the end of the full expression, so its
  // bytes stay valid for the whole call.
  failOn(entries().configure(QJsonDocument(config).toJson(QJsonDocument::Compact).constData()), "configuration");
}

void configure(const QJsonArray &ports) {
  configure(QJsonObject{{"ports", ports}});
}

void reset() {
  failOn(entries().reset(), "reset");
}

int memory(const QString &port, int address) {
  return entries().memory(port.toLatin1().constData(), address);
}

void setMemory(const QString &port, int address, int value) {
  // Any non-zero result is reported as an unknown port.
  if (entries().setMemory(port.toLatin1().constData(), address, value) != 0)
    qFatal("device simulator: no port %s", qPrintable(port));
}

QList<Session> log(const QString &port) {
  // The simulator owns the returned text; null yields no sessions and nothing to free.
  char *text = entries().log(port.toLatin1().constData());
  if (!text) return {};
  // Text that is not a JSON array parses to an empty array, so it gives no sessions; the text is
  // freed only after parsing.
  const QJsonArray list = QJsonDocument::fromJson(text).array();
  entries().free(text);
  QList<Session> sessions;
  for (const QJsonValue &value : list) {
    const QJsonObject o = value.toObject();
    Session s;
    s.mode = o[u"mode"].toString();
    s.opened = o[u"opened"].toBool();
    // -1 for an absent key, the same as Session's defaults, so unset settings read alike whichever
    // way they are missing.
    s.baudRate = o[u"baudRate"].toInt(-1);
    s.bits = o[u"bits"].toInt(-1);
    s.parity = o[u"parity"].toInt(-1);
    s.stopBits = o[u"stopBits"].toInt(-1);
    s.dtr = o[u"dtr"].toInt(-1);
    s.xonXoff = o[u"xonXoff"].toInt(-1);
    s.settingsVia = o[u"settingsVia"].toString();
    s.openMs = number(o[u"openMs"], 0);
    s.closeMs = number(o[u"closeMs"], -1);
    for (const QJsonValue &w : o[u"writes"].toArray()) {
      // One char per byte on the wire.
      const Write write{w[u"ms"].toDouble(), w[u"bytes"].toString().toLatin1()};
      s.writes.append(write);
      // Writes are joined in log order, so received is the session's whole byte stream.
      s.received += write.bytes;
    }
    for (const QJsonValue &c : o[u"commands"].toArray()) s.commands.append(c.toString());
    sessions.append(s);
  }
  return sessions;
}

void clearLog(const QString &port) {
  // The empty name becomes null, which clears the log of every port.
  entries().clearLog(port.isEmpty() ? nullptr : port.toLatin1().constData());
}

QStringList commands(const QString &port) {
  QStringList all;
  // Sessions come in log order, so the list keeps the order across sessions.
  for (const Session &session : log(port)) all += session.commands;
  return all;
}

QJsonObject device(const QString &port, const QString &model, int version, int direction, const QJsonObject &extra) {
  // Only qv-lumir gets the other product name; every other model reads as the Leonardo.
  QJsonObject entry{{"name", port},
                    {"manufacturer", QStringLiteral("Arduino LLC")},
                    {"product", model == QLatin1String("qv-lumir") ? QStringLiteral("UNO R4 Minima")
                                                                   : QStringLiteral("Arduino Leonardo")},
                    {"model", model},
                    {"version", version},
                    {"direction", direction}};
  // Extra keys are set after the defaults, so a key in both replaces the default.
  for (auto it = extra.begin(); it != extra.end(); ++it) entry[it.key()] = it.value();
  return entry;
}

}  // namespace sim
