// One simulated device: its memory and the replies to the commands it receives.
#pragma once

#include <QByteArray>
#include <map>
#include <optional>
#include <vector>

#include "deviceModel.h"
#include "simConfig.h"

namespace qvsim {

// A reply as the device sends it: one or more pieces, gapMs apart.
struct ReplyPieces {
  std::vector<QByteArray> pieces;
  double gapMs = 0;
};

class Device {
 public:
  explicit Device(const PortConfig &config);

  const PortConfig &config() const { return portConfig; }

  // Takes one received command: a text ending in ";" or a bare query word. Stores what it writes and
  // gives the reply, if the device answers it at all.
  std::optional<QByteArray> receive(const QByteArray &command);
  // How the reply to `command` travels: whole, or cut at the configured offsets.
  ReplyPieces pieces(const QByteArray &command, const QByteArray &reply) const;

  // Memory as address -> value; what the configuration gives on top of the model's factory memory.
  std::map<int, int> memory;

 private:
  std::optional<QByteArray> answer(const QByteArray &command);
  QByteArray channelRead(const QByteArray &command, const std::vector<int> &addresses) const;
  QByteArray number(int value) const { return QByteArray::number(value) + "\r\n"; }
  // An unwritten cell reads like erased EEPROM.
  int cell(int address) const;
  void storeWrite(const QByteArray &command);
  int nextSample(const std::vector<int> &samples, size_t &index);

  PortConfig portConfig;
  const ModelFacts &facts;
  size_t stickXIndex = 0;
  size_t stickYIndex = 0;
};

// The parameter queries a program sends without ";" ("version", "keyboard", "hole", "releaseWait").
bool isBareQuery(const QByteArray &text);

}  // namespace qvsim
