// The simulator's configuration: the ports, the devices behind them and their faults (schema in README.md).
#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace qvsim {

// Where a reply is cut into chunks and how long the device pauses between them.
struct SplitRule {
  std::vector<int> at;           // byte offsets into the reply, ascending
  std::vector<int> beforeLines;  // lines of the reply (0 = the first) that start a chunk, ascending
  double gapMs = 0;
};

// A board that sends a text over and over while its port is open.
struct StreamRule {
  QByteArray text;
  double gapMs = 0;  // pause between repetitions; 0: back to back
};

struct MalformedLine {
  int at = 0;  // inserted before this record line of a channel read
  QByteArray line;
};

struct PortConfig {
  QByteArray name;
  std::optional<QByteArray> manufacturer;
  std::optional<QByteArray> product;
  std::optional<QByteArray> model;  // absent: the port has no device of ours behind it
  std::optional<int> version;
  int direction = 0;
  int hole = 0;
  std::optional<int> keyboard;
  std::optional<int> releaseWait;
  bool readyLineEnd = false;
  double replyDelayMs = 2;
  std::map<int, int> memory;
  std::vector<int> stickX;
  std::vector<int> stickY;
  std::optional<bool> exclusive;
  // Faults.
  bool neverOpens = false;
  int failOpens = 0;
  std::set<QByteArray> unanswered;
  std::set<QByteArray> readFails;
  std::set<QByteArray> reversedReads;  // channel reads whose records come last first
  std::map<QByteArray, QByteArray> replies;
  std::vector<MalformedLine> malformedLines;
  std::map<QByteArray, SplitRule> split;  // by command; "*" for every reply
  std::optional<StreamRule> stream;       // set: the board streams and answers nothing
};

struct SimConfig {
  bool exclusive = false;
  std::vector<PortConfig> ports;
};

// Reads a configuration from JSON text; nullopt and the reason in `error` when it is not valid.
std::optional<SimConfig> parseConfig(const QByteArray &json, QString &error);

}  // namespace qvsim
