// One simulated device: its memory and the replies to the commands it receives.
#include "simDevice.h"

#include <algorithm>
#include <limits>

namespace qvsim {

namespace {
// What cell() reads for an address the memory map lacks; Simulator::memory reports that same
// address as -1 instead.
constexpr int kErased = 255;
constexpr int kStickCentre = 512;
}  // namespace

bool isBareQuery(const QByteArray &text) {
  return text == "version" || text == "keyboard" || text == "hole" || text == "releaseWait";
}

// Layered in order, each step overriding the one before: factory memory, then the configured
// keyboard value, then releaseWait only where the model gives it a non-negative address, and last
// the explicit memory entries.
Device::Device(const PortConfig &config) : portConfig(config), facts(modelFacts(config.model.value_or(QByteArray()))) {
  memory = facts.memory;
  if (config.keyboard) memory[facts.keyboardAddress] = *config.keyboard;
  if (config.releaseWait && facts.releaseWaitAddress >= 0) memory[facts.releaseWaitAddress] = *config.releaseWait;
  for (const auto &[address, value] : config.memory) memory[address] = value;
}

std::optional<QByteArray> Device::receive(const QByteArray &command) {
  // A port without a device of ours behind it hears everything and says nothing; so does a board
  // that only streams.
  if (!portConfig.model || portConfig.stream) return std::nullopt;
  // answer() runs even when the reply is replaced or suppressed below, so a write is still stored
  // and a stick read still moves on to its next sample.
  std::optional<QByteArray> reply = answer(command);
  if (const auto replaced = portConfig.replies.find(command); replaced != portConfig.replies.end())
    reply = replaced->second;
  // Checked last, so a command in unanswered stays silent even when replies names it too.
  if (portConfig.unanswered.count(command)) return std::nullopt;
  return reply;
}

std::optional<QByteArray> Device::answer(const QByteArray &command) {
  if (command == "ready;") return *portConfig.model + (portConfig.readyLineEnd ? "\r\n" : "");
  if (command == "version;" || command == "version") return number(portConfig.version.value_or(facts.defaultVersion));
  if (command == "direction;") return number(portConfig.direction);
  if (command == "keyboard") return number(cell(facts.keyboardAddress));
  if (command == "hole") return number(portConfig.hole);
  if (command == "releaseWait") {
    if (facts.releaseWaitAddress < 0) return std::nullopt;
    return number(cell(facts.releaseWaitAddress));
  }
  if (command == "xSTK;") return number(nextSample(portConfig.stickX, stickXIndex));
  if (command == "ySTK;") return number(nextSample(portConfig.stickY, stickYIndex));
  if (const auto read = facts.channelReads.find(command); read != facts.channelReads.end())
    return channelRead(command, read->second);
  // Anything else is tried as a write, which answers nothing unless replies gives it a reply.
  storeWrite(command);
  return std::nullopt;
}

QByteArray Device::channelRead(const QByteArray &command, const std::vector<int> &inOrder) const {
  std::vector<int> addresses = inOrder;
  if (portConfig.reversedReads.count(command)) std::reverse(addresses.begin(), addresses.end());
  QByteArray text;
  // A malformed line goes in before the record at its position; an at of count or more follows the
  // last record, so with three records at 0 leads the reply and at 3 or 9 ends it.
  auto insertMalformed = [&](auto matches) {
    for (const MalformedLine &line : portConfig.malformedLines)
      if (matches(line.at)) text += line.line + "\r\n";
  };
  const int count = int(addresses.size());
  for (int i = 0; i < count; ++i) {
    insertMalformed([i](int at) { return at == i; });
    const int address = addresses[size_t(i)];
    // With addressWidth 3, address 7 holding 255 gives "007255\r\n".
    text += QByteArray::number(address).rightJustified(facts.addressWidth, '0') + number(cell(address));
  }
  insertMalformed([count](int at) { return at >= count; });
  return text;
}

int Device::cell(int address) const {
  const auto found = memory.find(address);
  return found == memory.end() ? kErased : found->second;
}

void Device::storeWrite(const QByteArray &command) {
  // The prepare command looks like a record but only readies the device for a preset.
  if (command == "00990;" || !command.endsWith(';')) return;
  const QByteArray body = command.chopped(1);
  const int width = facts.addressWidth;
  // At least one value digit must follow the address, and every character must be a digit, so a
  // sign, space or letter leaves memory untouched.
  if (body.size() <= width) return;
  for (const char c : body)
    if (c < '0' || c > '9') return;
  bool ok = false;
  const qlonglong value = body.mid(width).toLongLong(&ok);
  if (!ok || value > std::numeric_limits<int>::max()) return;
  // A value beyond int is dropped, not clipped. With addressWidth 3, "012345;" stores 345 at
  // address 12.
  memory[body.left(width).toInt()] = int(value);
}

int Device::nextSample(const std::vector<int> &samples, size_t &index) {
  if (samples.empty()) return kStickCentre;
  // The samples cycle: with {100, 900}, successive reads give 100, 900, 100 and so on.
  const int sample = samples[index % samples.size()];
  ++index;
  return sample;
}

ReplyPieces Device::pieces(const QByteArray &command, const QByteArray &reply) const {
  ReplyPieces result;
  auto rule = portConfig.split.find(command);
  // A rule for this exact command wins over the "*" one.
  if (rule == portConfig.split.end()) rule = portConfig.split.find("*");
  qsizetype start = 0;
  if (rule != portConfig.split.end()) {
    result.gapMs = rule->second.gapMs;
    std::vector<qsizetype> cuts(rule->second.at.begin(), rule->second.at.end());
    // Where each line named starts: just after the line feed that ends the line before it.
    qsizetype line = 0;
    for (qsizetype i = 0; i < reply.size(); ++i) {
      if (reply.at(i) != '\n') continue;
      ++line;
      // binary_search needs beforeLines sorted ascending. Line n, counted from 0, starts after the
      // nth line feed: "AB\r\nCD\r\n" with beforeLines {1} is cut at 4 into "AB\r\n" and "CD\r\n".
      if (std::binary_search(rule->second.beforeLines.begin(), rule->second.beforeLines.end(), int(line)))
        cuts.push_back(i + 1);
    }
    std::sort(cuts.begin(), cuts.end());
    for (const qsizetype at : cuts) {
      // Offsets at or past the end stop the cutting; a repeated offset or one at 0 is skipped by
      // the at > start test, so no piece is empty.
      if (at >= reply.size()) break;
      if (at > start) result.pieces.push_back(reply.mid(start, at - start));
      start = at;
    }
  }
  // An empty reply gives no pieces at all.
  if (start < reply.size()) result.pieces.push_back(reply.mid(start));
  return result;
}

}  // namespace qvsim
