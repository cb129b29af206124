// The simulator's own entry points for tests, found with dlsym next to the serial library's functions.
#pragma once

#define QVSIM_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Replaces the whole configuration (ports, memories, logs) by the JSON text. NULL on success, else the
// reason, to be freed with qvsim_free; a configuration that is not valid changes nothing.
QVSIM_EXPORT char *qvsim_configure(const char *json);
// Goes back to the file QVSIM_CONFIG names (no ports without one); NULL or the reason as above.
QVSIM_EXPORT char *qvsim_reset(void);
// The value at an address of a port's device; -1 when the port or the address is unknown.
QVSIM_EXPORT int qvsim_memory(const char *port, int address);
// Sets one address; 0, or -1 when the port is unknown.
QVSIM_EXPORT int qvsim_set_memory(const char *port, int address, int value);
// The port's sessions as JSON text (schema in README.md), to be freed with qvsim_free; NULL for an unknown port.
QVSIM_EXPORT char *qvsim_log(const char *port);
// Forgets the finished sessions of a port, or of every port when port is NULL.
QVSIM_EXPORT void qvsim_clear_log(const char *port);
QVSIM_EXPORT void qvsim_free(char *text);

#ifdef __cplusplus
}
#endif
