// The simulator's own entry points for tests.
#include <cstdlib>
#include <cstring>

#include "qvsimControl.h"
#include "simulator.h"

namespace {

// Copies the bytes and the terminating zero that QByteArray keeps after its data into malloc'd
// memory, so qvsim_free releases it; null if the allocation fails.
char *copy(const QByteArray &text) {
  char *result = static_cast<char *>(std::malloc(size_t(text.size()) + 1));
  if (result) std::memcpy(result, text.constData(), size_t(text.size()) + 1);
  return result;
}

// An empty error means success and gives null; any other text becomes a UTF-8 copy the caller
// frees.
char *problem(const QString &error) {
  return error.isEmpty() ? nullptr : copy(error.toUtf8());
}

}  // namespace

char *qvsim_configure(const char *json) {
  if (!json) return copy("no configuration given");
  return problem(qvsim::Simulator::instance().configure(json));
}

char *qvsim_reset(void) {
  return problem(qvsim::Simulator::instance().resetToFile());
}

int qvsim_memory(const char *port, int address) {
  return port ? qvsim::Simulator::instance().memory(port, address) : -1;
}

int qvsim_set_memory(const char *port, int address, int value) {
  return port && qvsim::Simulator::instance().setMemory(port, address, value) ? 0 : -1;
}

char *qvsim_log(const char *port) {
  if (!port) return nullptr;
  const std::optional<QByteArray> log = qvsim::Simulator::instance().logJson(port);
  return log ? copy(*log) : nullptr;
}

// A null port is passed on as an empty QByteArray, which is how clearLog receives the no-port
// case.
void qvsim_clear_log(const char *port) {
  qvsim::Simulator::instance().clearLog(port ? QByteArray(port) : QByteArray());
}

void qvsim_free(char *text) {
  std::free(text);
}
