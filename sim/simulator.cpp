// The simulator's whole state behind the serial library's functions, under one lock.
#include "simulator.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace qvsim {

namespace {

// Per thread, so one thread's failure never replaces the error another thread is about to report.
thread_local int lastCode = 0;
thread_local std::string lastMessage;

// What a streaming board's sends can pile up to while nobody reads them.
constexpr size_t kStreamBuffer = 4096;

// Milliseconds since the steady clock's own epoch; only differences between two such values, such
// as closeMs minus openMs, mean anything.
double milliseconds(Clock::time_point at) {
  return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
}

// duration_cast truncates toward zero, so fractions below the clock's tick are dropped.
Clock::duration fromMilliseconds(double ms) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

// With QVSIM_LOG set, every command a device takes is also appended to that file as one line,
// "<port> <command>", so a test outside the program's process can watch the exchanges.
void appendToLogFile(const QByteArray &port, const QByteArray &command) {
  // Read once, on the first command; the file is opened and closed for each line, so every line is
  // in the file before the next command.
  static const QByteArray path = qgetenv("QVSIM_LOG");
  if (path.isEmpty()) return;
  if (FILE *file = std::fopen(path.constData(), "a")) {
    std::fprintf(file, "%s %s\n", port.constData(), command.constData());
    std::fclose(file);
  }
}

// Any mode other than read-only or write-only shows as "rw".
QString modeText(int mode) {
  return mode == SP_MODE_READ    ? QStringLiteral("r")
         : mode == SP_MODE_WRITE ? QStringLiteral("w")
                                 : QStringLiteral("rw");
}

// A handle carries its own copy of the port's strings, as the library's does from enumeration.
sp_port *newHandle(const PortConfig &config) {
  // The new handle is closed: open is false and generation is 0, which isOpen never matches since
  // the simulator's generation starts at 1 and only grows.
  auto *port = new sp_port;
  port->name = config.name;
  port->manufacturer = config.manufacturer;
  port->product = config.product;
  return port;
}

QJsonObject sessionJson(const Session &session) {
  QJsonArray writes;
  for (const WriteRecord &write : session.writes)
    writes.append(QJsonObject{{"ms", milliseconds(write.at)}, {"bytes", QString::fromLatin1(write.bytes)}});
  QJsonArray commands;
  for (const QByteArray &command : session.commands) commands.append(QString::fromLatin1(command));
  const QString via = session.viaConfig && session.viaSetters ? QStringLiteral("both")
                      : session.viaConfig                     ? QStringLiteral("config")
                      : session.viaSetters                    ? QStringLiteral("setters")
                                                              : QStringLiteral("none");
  // closeMs is null while the session is still open, and for a failed open, which never gets a
  // closing time.
  return QJsonObject{{"mode", modeText(session.mode)},
                     {"opened", session.opened},
                     {"baudRate", session.baudRate},
                     {"bits", session.bits},
                     {"parity", session.parity},
                     {"stopBits", session.stopBits},
                     {"dtr", session.dtr},
                     {"xonXoff", session.xonXoff},
                     {"settingsVia", via},
                     {"openMs", milliseconds(session.openedAt)},
                     {"closeMs", session.closedAt ? QJsonValue(milliseconds(*session.closedAt)) : QJsonValue()},
                     {"writes", writes},
                     {"commands", commands}};
}

}  // namespace

// The errno text becomes the message; SP_ERR_FAIL tells the caller to look it up.
sp_return failWith(int errorNumber) {
  lastCode = errorNumber;
  lastMessage = std::strerror(errorNumber);
  return SP_ERR_FAIL;
}

sp_return failWithArgument(const char *reason) {
  lastCode = EINVAL;
  lastMessage = reason;
  return SP_ERR_ARG;
}

int lastErrorCode() {
  return lastCode;
}
const char *lastErrorMessage() {
  return lastMessage.c_str();
}

Simulator &Simulator::instance() {
  // Never destroyed: reader threads of exchanges still running at exit keep calling in while the
  // process's static objects are torn down.
  static Simulator *simulator = new Simulator;
  return *simulator;
}

// Runs under the mutex, which every caller holds. On any failure loadFile falls back to the empty
// configuration, and the problem is printed to stderr.
void Simulator::ensureLoaded() {
  if (loaded) return;
  const QString problem = loadFile();
  if (!problem.isEmpty()) std::fprintf(stderr, "qvsim: %s\n", qPrintable(problem));
}

// A parse failure returns before anything changes. Otherwise every port is rebuilt: device memory,
// open counts, input queues and session logs of the old ports are gone.
QString Simulator::load(const QByteArray &json) {
  QString error;
  std::optional<SimConfig> config = parseConfig(json, error);
  if (!config) return error;
  ports.clear();
  for (const PortConfig &port : config->ports)
    ports.push_back(std::make_unique<Port>(port, port.exclusive.value_or(config->exclusive)));
  // Handles opened under the old configuration count as closed from now on.
  ++generation;
  loaded = true;
  // Wakes every wait() so it looks again at the new ports, where stale handles no longer count as
  // readable.
  changed.notify_all();
  return QString();
}

QString Simulator::loadFile() {
  const QString path = qEnvironmentVariable("QVSIM_CONFIG");
  if (path.isEmpty()) return load("{}");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // The empty configuration replaces the old one even when the file cannot be read, so a problem
    // is reported but never leaves the previous ports in place.
    load("{}");
    return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
  }
  const QString error = load(file.readAll());
  if (error.isEmpty()) return error;
  load("{}");
  return path + QStringLiteral(": ") + error;
}

// First match in configuration order, so of two ports sharing a name only the first can be
// reached.
Simulator::Port *Simulator::find(const QByteArray &name) {
  for (const auto &port : ports)
    if (port->device.config().name == name) return port.get();
  return nullptr;
}

sp_return Simulator::listPorts(sp_port ***list) {
  if (!list) return SP_ERR_ARG;
  std::lock_guard lock(mutex);
  ensureLoaded();
  // One slot more than there are ports, zeroed by calloc, so the list ends with a null pointer.
  auto **result = static_cast<sp_port **>(std::calloc(ports.size() + 1, sizeof(sp_port *)));
  if (!result) return SP_ERR_MEM;
  for (size_t i = 0; i < ports.size(); ++i) {
    result[i] = newHandle(ports[i]->device.config());
  }
  *list = result;
  return SP_OK;
}

sp_return Simulator::portByName(const char *name, sp_port **result) {
  // Set to null before the name is checked, so no failure leaves the caller holding an earlier
  // pointer.
  if (!result) return SP_ERR_ARG;
  *result = nullptr;
  if (!name) return SP_ERR_ARG;
  std::lock_guard lock(mutex);
  ensureLoaded();
  const Port *port = find(name);
  if (!port) return SP_ERR_ARG;
  *result = newHandle(port->device.config());
  return SP_OK;
}

sp_return Simulator::open(sp_port *port, int mode) {
  if (!port || mode < SP_MODE_READ || mode > SP_MODE_READ_WRITE) return SP_ERR_ARG;
  std::lock_guard lock(mutex);
  ensureLoaded();
  if (isOpen(port)) return SP_ERR_ARG;
  // Still open from before a reconfiguration: that session ends here.
  if (port->open) closeLocked(port);
  Port *target = find(port->name);
  if (!target) return failWith(ENOENT);
  auto session = std::make_shared<Session>();
  session->mode = mode;
  session->openedAt = Clock::now();
  // Logged before the fault checks, so failed opens appear in logJson with opened false.
  target->log.push_back(session);
  const PortConfig &config = target->device.config();
  // Every try counts, failed ones too: with failOpens 2, tries 0 and 1 fail with EIO and the third
  // opens.
  const int attempt = target->openAttempts++;
  if (config.neverOpens || attempt < config.failOpens) return failWith(EIO);
  if (target->exclusive && target->openHandles > 0) return failWith(EBUSY);
  session->opened = true;
  // A streaming board starts sending as its port opens.
  if (target->openHandles++ == 0) target->streamNext = session->openedAt;
  port->open = true;
  port->mode = mode;
  port->generation = generation;
  port->session = session;
  // A reused handle starts without half a command or a read fault left from its last session.
  port->pending.clear();
  port->readFailing = false;
  return SP_OK;
}

sp_return Simulator::close(sp_port *port) {
  std::lock_guard lock(mutex);
  return closeLocked(port);
}

sp_return Simulator::closeLocked(sp_port *port) {
  if (!port || !port->open) return SP_ERR_ARG;
  // A handle from an earlier configuration ends its session but leaves the new port's open count
  // alone, since it was never counted there.
  const bool current = port->generation == generation;
  port->open = false;
  port->session->closedAt = Clock::now();
  port->session.reset();
  port->pending.clear();
  Port *target = current ? find(port->name) : nullptr;
  // The last handle to close drops whatever the device still had on its way: nobody hears it.
  if (target && --target->openHandles == 0) {
    target->input.clear();
    target->busyUntil = {};
  }
  // Wakes waiters so the closed handle stops counting at once.
  changed.notify_all();
  return SP_OK;
}

// setting names the Session field, so one function serves every single-value setter; each marks
// the session as set via setters.
sp_return Simulator::set(sp_port *port, int Session::*setting, int value) {
  std::lock_guard lock(mutex);
  if (!isOpen(port)) return SP_ERR_ARG;
  Session &session = *port->session;
  session.viaSetters = true;
  session.*setting = value;
  return SP_OK;
}

sp_return Simulator::setConfig(sp_port *port, const sp_port_config *config) {
  if (!config) return SP_ERR_ARG;
  std::lock_guard lock(mutex);
  if (!isOpen(port)) return SP_ERR_ARG;
  // -1 leaves flow control as it is, 0..3 set it; anything else (a new configuration's unset field)
  // is refused before the port changes at all.
  if (config->xonXoff < SP_XONXOFF_INVALID || config->xonXoff > SP_XONXOFF_INOUT)
    return failWithArgument("Invalid XON/XOFF setting");
  Session &session = *port->session;
  session.viaConfig = true;
  if (config->baudRate >= 0) session.baudRate = config->baudRate;
  if (config->bits >= 0) session.bits = config->bits;
  if (config->parity >= 0) session.parity = config->parity;
  if (config->stopBits >= 0) session.stopBits = config->stopBits;
  if (config->dtr >= 0) session.dtr = config->dtr;
  if (config->xonXoff >= 0) session.xonXoff = config->xonXoff;
  return SP_OK;
}

sp_return Simulator::write(sp_port *port, const void *buffer, size_t count) {
  // A null buffer is accepted only with a zero count.
  if (!buffer && count > 0) return SP_ERR_ARG;
  std::lock_guard lock(mutex);
  if (!isOpen(port) || !(port->mode & SP_MODE_WRITE)) return SP_ERR_ARG;
  Port *target = find(port->name);
  if (!target) return failWith(EIO);
  const Clock::time_point now = Clock::now();
  const QByteArray bytes(static_cast<const char *>(buffer), qsizetype(count));
  // The raw bytes are recorded as written, before any splitting into commands.
  port->session->writes.push_back({now, bytes});
  port->pending += bytes;
  // Each ";" ends one command and the rest waits in pending: writing "00112;ver" delivers "00112;"
  // and keeps "ver", and a later "sion" completes the bare query "version".
  for (qsizetype end = port->pending.indexOf(';'); end >= 0; end = port->pending.indexOf(';')) {
    const QByteArray command = port->pending.left(end + 1);
    port->pending.remove(0, end + 1);
    receive(*target, port, command, now);
  }
  // The parameter queries carry no ";": the device takes the bare word as it stands.
  if (isBareQuery(port->pending)) {
    const QByteArray command = port->pending;
    port->pending.clear();
    receive(*target, port, command, now);
  }
  changed.notify_all();
  // Every byte counts as written, whether or not it completed a command.
  return sp_return(count);
}

void Simulator::receive(Port &target, sp_port *port, const QByteArray &command, Clock::time_point now) {
  // Logged before the device sees it, so unanswered and failing commands are recorded too.
  port->session->commands.push_back(command);
  appendToLogFile(port->name, command);
  // Sticky: every later inputWaiting on this handle fails with EIO until the handle is opened
  // again.
  if (target.device.config().readFails.count(command)) port->readFailing = true;
  const std::optional<QByteArray> reply = target.device.receive(command);
  if (!reply) return;
  const ReplyPieces pieces = target.device.pieces(command, *reply);
  // The device answers one command after the other: a reply never overtakes the one before it.
  Clock::time_point due = std::max(now + fromMilliseconds(target.device.config().replyDelayMs), target.busyUntil);
  for (const QByteArray &piece : pieces.pieces) {
    target.input.push_back({due, piece});
    target.busyUntil = due;
    due += fromMilliseconds(pieces.gapMs);
  }
}

// Stops at the first chunk not yet due, so a due chunk queued behind a later one waits, just as
// read() takes nothing past that point.
size_t Simulator::bytesDue(const Port &target, Clock::time_point now) const {
  size_t count = 0;
  for (const Chunk &chunk : target.input) {
    if (chunk.due > now) break;
    count += size_t(chunk.bytes.size());
  }
  return count;
}

void Simulator::feedStream(Port &target, Clock::time_point now) {
  const std::optional<StreamRule> &stream = target.device.config().stream;
  if (!stream || target.openHandles == 0) return;
  // Back to back, the text goes out at 100 bytes a millisecond, as a USB board's does.
  const Clock::duration interval = std::max(
      fromMilliseconds(stream->gapMs > 0 ? stream->gapMs : double(stream->text.size()) / 100), Clock::duration(1));
  size_t queued = 0;
  // Counts everything queued, due or not, against the 4096-byte limit.
  for (const Chunk &chunk : target.input) queued += size_t(chunk.bytes.size());
  for (; target.streamNext <= now; target.streamNext += interval) {
    // Like a tty's input buffer, the queue takes no more than 4 KiB; the rest is lost.
    if (queued >= kStreamBuffer) {
      // Skips all whole intervals up to now in one step: 7 ms behind at 2 ms intervals jumps 6 ms,
      // and the loop's own step then passes now.
      target.streamNext += interval * ((now - target.streamNext) / interval);
      continue;
    }
    // A piece is cut to the room left: with 4000 bytes queued, at most 96 bytes of the text go in.
    const QByteArray piece = stream->text.left(qsizetype(kStreamBuffer - queued));
    target.input.push_back({target.streamNext, piece});
    queued += size_t(piece.size());
  }
}

sp_return Simulator::inputWaiting(sp_port *port) {
  std::lock_guard lock(mutex);
  if (!port || !port->open) return SP_ERR_ARG;
  // A never-opened or closed handle is an argument error; one left from an earlier configuration,
  // or marked by a readFails command, fails as a device error.
  if (!isOpen(port) || port->readFailing) return failWith(EIO);
  // A write-only handle has nothing to read.
  if (!readable(port)) return SP_OK;
  Port *target = find(port->name);
  if (!target) return SP_OK;
  const Clock::time_point now = Clock::now();
  feedStream(*target, now);
  return sp_return(bytesDue(*target, now));
}

sp_return Simulator::read(sp_port *port, void *buffer, size_t count) {
  if (!buffer && count > 0) return SP_ERR_ARG;
  std::lock_guard lock(mutex);
  if (!port || !port->open) return SP_ERR_ARG;
  if (!isOpen(port)) return failWith(EIO);
  if (!readable(port)) return SP_OK;
  Port *target = find(port->name);
  if (!target) return SP_OK;
  const Clock::time_point now = Clock::now();
  feedStream(*target, now);
  auto *out = static_cast<char *>(buffer);
  size_t done = 0;
  // The queue is shared, so the first handle to read takes the bytes. A chunk taken in part keeps
  // its rest at the front for the next read.
  while (done < count && !target->input.empty() && target->input.front().due <= now) {
    QByteArray &bytes = target->input.front().bytes;
    const size_t take = std::min(count - done, size_t(bytes.size()));
    std::memcpy(out + done, bytes.constData(), take);
    done += take;
    bytes.remove(0, qsizetype(take));
    if (bytes.isEmpty()) target->input.pop_front();
  }
  return sp_return(done);
}

sp_return Simulator::wait(const sp_event_set *events, unsigned timeoutMs) {
  if (!events) return SP_ERR_ARG;
  std::unique_lock lock(mutex);
  // Without a time-out the library waits for good; a day is as good as that here.
  const Clock::time_point deadline =
      Clock::now() + (timeoutMs ? std::chrono::milliseconds(timeoutMs) : std::chrono::hours(24));
  auto *const *handles = static_cast<sp_port *const *>(events->handles);
  for (;;) {
    const Clock::time_point now = Clock::now();
    Clock::time_point wake = deadline;
    for (unsigned i = 0; i < events->count; ++i) {
      const sp_port *port = handles[i];
      const int mask = events->masks[i];
      // Writing never blocks here, so a write-ready request on any open writable handle ends the
      // wait at once.
      if ((mask & SP_EVENT_TX_READY) && isOpen(port) && (port->mode & SP_MODE_WRITE)) return SP_OK;
      if (!(mask & SP_EVENT_RX_READY) || !readable(port)) continue;
      Port *target = find(port->name);
      if (!target) continue;
      feedStream(*target, now);
      // A streaming port also wakes at its next send, since feedStream only queues what is due by
      // now.
      if (target->device.config().stream) wake = std::min(wake, target->streamNext);
      if (target->input.empty()) continue;
      if (target->input.front().due <= now) return SP_OK;
      wake = std::min(wake, target->input.front().due);
    }
    // The time-out also returns SP_OK, the same as a ready event.
    if (now >= deadline) return SP_OK;
    // Woken early by write, close or load through changed, or at the earliest time anything falls
    // due; each wake re-checks every handle.
    changed.wait_until(lock, wake);
  }
}

QString Simulator::configure(const QByteArray &json) {
  std::lock_guard lock(mutex);
  return load(json);
}

QString Simulator::resetToFile() {
  std::lock_guard lock(mutex);
  return loadFile();
}

int Simulator::memory(const QByteArray &port, int address) {
  std::lock_guard lock(mutex);
  ensureLoaded();
  const Port *target = find(port);
  // -1 for an unknown port and for an address never written, where a device read would give 255.
  if (!target) return -1;
  const auto found = target->device.memory.find(address);
  return found == target->device.memory.end() ? -1 : found->second;
}

bool Simulator::setMemory(const QByteArray &port, int address, int value) {
  std::lock_guard lock(mutex);
  ensureLoaded();
  Port *target = find(port);
  if (!target) return false;
  // Any value goes straight into memory with no range check, and the next read sees it.
  target->device.memory[address] = value;
  return true;
}

std::optional<QByteArray> Simulator::logJson(const QByteArray &port) {
  std::lock_guard lock(mutex);
  ensureLoaded();
  const Port *target = find(port);
  if (!target) return std::nullopt;
  QJsonArray sessions;
  for (const auto &session : target->log) sessions.append(sessionJson(*session));
  return QJsonDocument(sessions).toJson(QJsonDocument::Compact);
}

void Simulator::clearLog(const QByteArray &port) {
  std::lock_guard lock(mutex);
  ensureLoaded();
  for (const auto &target : ports) {
    if (!port.isEmpty() && target->device.config().name != port) continue;
    // A session still open keeps logging into its entry, so it stays.
    std::erase_if(target->log, [](const std::shared_ptr<Session> &session) {
      // Failed opens go as well, since they were never opened.
      return !session->opened || session->closedAt.has_value();
    });
  }
}

}  // namespace qvsim
