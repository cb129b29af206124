// The simulator's whole state behind the serial library's functions: ports, open handles, the bytes
// on their way back to the program, and the log of every session. All of it under one lock, since the
// program's reader thread waits and reads while its UI thread opens, writes and closes.
#pragma once

#include <libserialport.h>

#include <QByteArray>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "simConfig.h"
#include "simDevice.h"

namespace qvsim {

using Clock = std::chrono::steady_clock;

struct WriteRecord {
  Clock::time_point at;
  QByteArray bytes;
};

// One open..close of a handle, or one failed open.
struct Session {
  int mode = 0;
  bool opened = false;
  int baudRate = -1, bits = -1, parity = -1, stopBits = -1, dtr = -1;  // -1: not set in this session
  int xonXoff = -1;                                                    // flow control, as above
  bool viaConfig = false;
  bool viaSetters = false;
  Clock::time_point openedAt;
  std::optional<Clock::time_point> closedAt;
  std::vector<WriteRecord> writes;
  std::vector<QByteArray> commands;
};

}  // namespace qvsim

// The library's opaque types, given their shape here.
struct sp_port {
  QByteArray name;
  std::optional<QByteArray> manufacturer;
  std::optional<QByteArray> product;
  bool open = false;
  int mode = 0;
  quint64 generation = 0;  // of the configuration it was opened under
  std::shared_ptr<qvsim::Session> session;
  QByteArray pending;        // received text that no ";" has ended yet
  bool readFailing = false;  // a command of faults.readFails was written through this handle
};

struct sp_port_config {
  int baudRate = -1, bits = -1, parity = -1, stopBits = -1, dtr = -1;  // -1: leave as the port has it
  int xonXoff = -1;                                                    // sp_new_config leaves qvsim::kUnsetXonXoff here
};

namespace qvsim {

// XON/XOFF of a new configuration. The library release on Debian 12 sets every other field of it to
// "leave as is" and leaves this one as the heap held it; like most such garbage, sp_set_config
// refuses it.
inline constexpr int kUnsetXonXoff = 0x42424242;

class Simulator {
 public:
  static Simulator &instance();

  // The serial library's operations; results and errors as the library gives them.
  sp_return listPorts(sp_port ***list);
  sp_return portByName(const char *name, sp_port **result);
  sp_return open(sp_port *port, int mode);
  sp_return close(sp_port *port);
  sp_return set(sp_port *port, int Session::*setting, int value);
  sp_return setConfig(sp_port *port, const sp_port_config *config);
  sp_return write(sp_port *port, const void *buffer, size_t count);
  sp_return inputWaiting(sp_port *port);
  sp_return read(sp_port *port, void *buffer, size_t count);
  sp_return wait(const sp_event_set *events, unsigned timeoutMs);

  // Control for tests. configure/resetToFile give the empty text on success, else the reason.
  QString configure(const QByteArray &json);
  QString resetToFile();
  int memory(const QByteArray &port, int address);
  bool setMemory(const QByteArray &port, int address, int value);
  std::optional<QByteArray> logJson(const QByteArray &port);
  void clearLog(const QByteArray &port);  // the empty name: every port

 private:
  struct Chunk {
    Clock::time_point due;
    QByteArray bytes;
  };
  struct Port {
    explicit Port(const PortConfig &config, bool exclusive) : device(config), exclusive(exclusive) {}
    Device device;
    bool exclusive;
    int openAttempts = 0;
    int openHandles = 0;
    std::deque<Chunk> input;  // shared by every handle open on the port, like a tty's input queue
    Clock::time_point busyUntil;
    Clock::time_point streamNext;  // when a streaming board sends its next piece
    std::vector<std::shared_ptr<Session>> log;
  };

  void ensureLoaded();
  QString load(const QByteArray &json);
  QString loadFile();  // the file QVSIM_CONFIG names; no file: no ports
  Port *find(const QByteArray &name);
  bool isOpen(const sp_port *port) const { return port && port->open && port->generation == generation; }
  bool readable(const sp_port *port) const { return isOpen(port) && (port->mode & SP_MODE_READ); }
  void receive(Port &target, sp_port *port, const QByteArray &command, Clock::time_point now);
  sp_return closeLocked(sp_port *port);
  size_t bytesDue(const Port &target, Clock::time_point now) const;
  // Puts what a streaming board has sent up to now into the port's input queue.
  void feedStream(Port &target, Clock::time_point now);

  std::mutex mutex;
  std::condition_variable changed;
  bool loaded = false;
  quint64 generation = 1;
  std::vector<std::unique_ptr<Port>> ports;  // in configuration order
};

// The calling thread's last error, as sp_last_error_code/_message report it.
sp_return failWith(int errorNumber);
// A refused argument (SP_ERR_ARG) with the library's own reason as the last error message.
sp_return failWithArgument(const char *reason);
int lastErrorCode();
const char *lastErrorMessage();

}  // namespace qvsim
