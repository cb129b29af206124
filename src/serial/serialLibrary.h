// The serial library (libserialport), loaded at run time so a stand-in can take its place.
#pragma once

#include <QString>
#include <libserialport.h>

// The library's entry points that the program uses. The header gives only the types; the
// functions come from whatever file LIBSERIALPORT_PATH names, else the system's library.
struct SerialLibrary {
  decltype(&::sp_list_ports) list_ports = nullptr;
  decltype(&::sp_free_port_list) free_port_list = nullptr;
  decltype(&::sp_get_port_by_name) get_port_by_name = nullptr;
  decltype(&::sp_free_port) free_port = nullptr;
  decltype(&::sp_get_port_name) get_port_name = nullptr;
  decltype(&::sp_get_port_usb_manufacturer) get_port_usb_manufacturer = nullptr;
  decltype(&::sp_get_port_usb_product) get_port_usb_product = nullptr;
  decltype(&::sp_open) open = nullptr;
  decltype(&::sp_close) close = nullptr;
  decltype(&::sp_set_baudrate) set_baudrate = nullptr;
  decltype(&::sp_set_bits) set_bits = nullptr;
  decltype(&::sp_set_parity) set_parity = nullptr;
  decltype(&::sp_set_stopbits) set_stopbits = nullptr;
  decltype(&::sp_set_dtr) set_dtr = nullptr;
  decltype(&::sp_new_config) new_config = nullptr;
  decltype(&::sp_free_config) free_config = nullptr;
  decltype(&::sp_set_config) set_config = nullptr;
  decltype(&::sp_set_config_baudrate) set_config_baudrate = nullptr;
  decltype(&::sp_set_config_bits) set_config_bits = nullptr;
  decltype(&::sp_set_config_parity) set_config_parity = nullptr;
  decltype(&::sp_set_config_stopbits) set_config_stopbits = nullptr;
  decltype(&::sp_set_config_dtr) set_config_dtr = nullptr;
  decltype(&::sp_set_config_xon_xoff) set_config_xon_xoff = nullptr;
  decltype(&::sp_nonblocking_write) nonblocking_write = nullptr;
  decltype(&::sp_nonblocking_read) nonblocking_read = nullptr;
  decltype(&::sp_input_waiting) input_waiting = nullptr;
  decltype(&::sp_new_event_set) new_event_set = nullptr;
  decltype(&::sp_add_port_events) add_port_events = nullptr;
  decltype(&::sp_wait) wait = nullptr;
  decltype(&::sp_free_event_set) free_event_set = nullptr;
  decltype(&::sp_last_error_code) last_error_code = nullptr;
  decltype(&::sp_last_error_message) last_error_message = nullptr;
  decltype(&::sp_free_error_message) free_error_message = nullptr;

  // The library, loaded on first use; nullptr when it could not be loaded (said once on the console).
  static const SerialLibrary *get();
  // The file that was (or would be) loaded, for diagnostics.
  static QString libraryPath();
  // The library's last error as text, e.g. "Permission denied".
  QString lastErrorText() const;
};

// A failed library call: its message and code, as the library reported them.
struct SerialError {
  QString message;
  int code = 0;
};

// Throws SerialError when a library call reported failure (a negative result); returns the result otherwise.
int serialCheck(const SerialLibrary &lib, int result);
