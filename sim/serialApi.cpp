// The serial library's functions, as the program loads them, answered by the simulated devices.
#include <libserialport.h>

#include <cstdlib>
#include <cstring>

#include "qvsimControl.h"
#include "simulator.h"

using qvsim::Session;
using qvsim::Simulator;

namespace {

Simulator &sim() {
  return Simulator::instance();
}

// Points into the optional's own buffer, so the text stays valid only while that optional lives
// unchanged; an absent value gives null.
char *text(const std::optional<QByteArray> &value) {
  return value ? const_cast<char *>(value->constData()) : nullptr;
}

// Sets one int field of a config through a member pointer, so every sp_set_config_* setter below
// shares this body; a null config gives SP_ERR_ARG and changes nothing.
sp_return setField(sp_port_config *config, int sp_port_config::*field, int value) {
  if (!config) return SP_ERR_ARG;
  config->*field = value;
  return SP_OK;
}

}  // namespace

extern "C" {

QVSIM_EXPORT sp_return sp_list_ports(sp_port ***list_ptr) {
  return sim().listPorts(list_ptr);
}

// The list ends at its first null entry. Each port goes through sp_free_port, so ports still open
// are closed too, and the array itself is released with free.
QVSIM_EXPORT void sp_free_port_list(sp_port **ports) {
  if (!ports) return;
  for (sp_port **port = ports; *port; ++port) sp_free_port(*port);
  std::free(ports);
}

QVSIM_EXPORT sp_return sp_get_port_by_name(const char *portname, sp_port **port_ptr) {
  return sim().portByName(portname, port_ptr);
}

QVSIM_EXPORT void sp_free_port(sp_port *port) {
  if (!port) return;
  // Freed while open: the session ends here, so the device's count of open handles stays right.
  if (port->open) sim().close(port);
  // The port was allocated with new, so delete matches it; the simulator's close has already run
  // for an open port.
  delete port;
}

// Points into the port's own name, valid until sp_free_port deletes the port.
QVSIM_EXPORT char *sp_get_port_name(const sp_port *port) {
  return port ? const_cast<char *>(port->name.constData()) : nullptr;
}

QVSIM_EXPORT char *sp_get_port_usb_manufacturer(const sp_port *port) {
  return port ? text(port->manufacturer) : nullptr;
}

QVSIM_EXPORT char *sp_get_port_usb_product(const sp_port *port) {
  return port ? text(port->product) : nullptr;
}

QVSIM_EXPORT sp_return sp_open(sp_port *port, sp_mode flags) {
  return sim().open(port, flags);
}

QVSIM_EXPORT sp_return sp_close(sp_port *port) {
  return sim().close(port);
}

// Each setter hands over a pointer to the Session member it changes, so one Simulator::set serves
// baud rate, bits, parity, stop bits and DTR alike.
QVSIM_EXPORT sp_return sp_set_baudrate(sp_port *port, int baudrate) {
  return sim().set(port, &Session::baudRate, baudrate);
}

QVSIM_EXPORT sp_return sp_set_bits(sp_port *port, int bits) {
  return sim().set(port, &Session::bits, bits);
}

QVSIM_EXPORT sp_return sp_set_parity(sp_port *port, sp_parity parity) {
  return sim().set(port, &Session::parity, parity);
}

QVSIM_EXPORT sp_return sp_set_stopbits(sp_port *port, int stopbits) {
  return sim().set(port, &Session::stopBits, stopbits);
}

QVSIM_EXPORT sp_return sp_set_dtr(sp_port *port, sp_dtr dtr) {
  return sim().set(port, &Session::dtr, dtr);
}

// A null output pointer gives SP_ERR_ARG. Otherwise xonXoff starts as qvsim::kUnsetXonXoff before
// any setter touches it.
QVSIM_EXPORT sp_return sp_new_config(sp_port_config **config_ptr) {
  if (!config_ptr) return SP_ERR_ARG;
  *config_ptr = new sp_port_config;
  (*config_ptr)->xonXoff = qvsim::kUnsetXonXoff;
  return SP_OK;
}

QVSIM_EXPORT void sp_free_config(sp_port_config *config) {
  // Matches the new in sp_new_config.
  delete config;
}

QVSIM_EXPORT sp_return sp_set_config(sp_port *port, const sp_port_config *config) {
  return sim().setConfig(port, config);
}

QVSIM_EXPORT sp_return sp_set_config_baudrate(sp_port_config *config, int baudrate) {
  return setField(config, &sp_port_config::baudRate, baudrate);
}

QVSIM_EXPORT sp_return sp_set_config_bits(sp_port_config *config, int bits) {
  return setField(config, &sp_port_config::bits, bits);
}

QVSIM_EXPORT sp_return sp_set_config_parity(sp_port_config *config, sp_parity parity) {
  return setField(config, &sp_port_config::parity, parity);
}

QVSIM_EXPORT sp_return sp_set_config_stopbits(sp_port_config *config, int stopbits) {
  return setField(config, &sp_port_config::stopBits, stopbits);
}

QVSIM_EXPORT sp_return sp_set_config_dtr(sp_port_config *config, sp_dtr dtr) {
  return setField(config, &sp_port_config::dtr, dtr);
}

QVSIM_EXPORT sp_return sp_set_config_xon_xoff(sp_port_config *config, sp_xonxoff xon_xoff) {
  return setField(config, &sp_port_config::xonXoff, xon_xoff);
}

QVSIM_EXPORT sp_return sp_nonblocking_write(sp_port *port, const void *buf, size_t count) {
  return sim().write(port, buf, count);
}

QVSIM_EXPORT sp_return sp_nonblocking_read(sp_port *port, void *buf, size_t count) {
  return sim().read(port, buf, count);
}

QVSIM_EXPORT sp_return sp_input_waiting(sp_port *port) {
  return sim().inputWaiting(port);
}

// calloc zeroes count, handles and masks, so the first sp_add_port_events call reallocs from null
// pointers and starts counting at zero; free in sp_free_event_set matches it.
QVSIM_EXPORT sp_return sp_new_event_set(sp_event_set **result_ptr) {
  if (!result_ptr) return SP_ERR_ARG;
  *result_ptr = static_cast<sp_event_set *>(std::calloc(1, sizeof(sp_event_set)));
  return *result_ptr ? SP_OK : SP_ERR_MEM;
}

QVSIM_EXPORT sp_return sp_add_port_events(sp_event_set *event_set, const sp_port *port, sp_event mask) {
  if (!event_set || !port) return SP_ERR_ARG;
  // A zero mask adds no entry and still reports success.
  if (!mask) return SP_OK;
  // Both arrays grow by one slot; with count 2 the new port and mask land at index 2 and count
  // becomes 3.
  const unsigned count = event_set->count + 1;
  auto *handles = static_cast<const sp_port **>(std::realloc(event_set->handles, count * sizeof(sp_port *)));
  if (!handles) return SP_ERR_MEM;
  event_set->handles = handles;
  auto *masks = static_cast<sp_event *>(std::realloc(event_set->masks, count * sizeof(sp_event)));
  // If this second realloc fails, handles has already grown but count is unchanged, so the set
  // still describes the same ports and the extra slot is not read.
  if (!masks) return SP_ERR_MEM;
  event_set->masks = masks;
  handles[count - 1] = port;
  masks[count - 1] = mask;
  // The count rises only after both arrays hold the new entry.
  event_set->count = count;
  return SP_OK;
}

QVSIM_EXPORT sp_return sp_wait(sp_event_set *event_set, unsigned int timeout_ms) {
  return sim().wait(event_set, timeout_ms);
}

QVSIM_EXPORT void sp_free_event_set(sp_event_set *event_set) {
  if (!event_set) return;
  std::free(event_set->handles);
  std::free(event_set->masks);
  std::free(event_set);
}

QVSIM_EXPORT int sp_last_error_code(void) {
  return qvsim::lastErrorCode();
}

QVSIM_EXPORT char *sp_last_error_message(void) {
  // strdup returns a fresh copy, which the caller releases with sp_free_error_message and its
  // free.
  return strdup(qvsim::lastErrorMessage());
}

QVSIM_EXPORT void sp_free_error_message(char *message) {
  std::free(message);
}

}  // extern "C"
