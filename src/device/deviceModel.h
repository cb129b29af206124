// What the settings screen frame needs to know about one device model, as plain data and functions
// (no widgets), and the record and command helpers that several models share.
#pragma once

#include "common/tables/orderedMap.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

// What a reply parser works on: the tables it stores into and the lists it looks codes up in.
// Key records go out through keyRecord, which merges them into the key table (mergeKeyDisplay).
// One context serves a whole channel read, so a parser can keep records it must read together
// (lumir's key code and extension flag), whatever order and chunks they come in.
struct ReplyContext {
  ParamTable &params;
  const QStringList &keyNames;
  const QList<int> &keyCodes;
  const QStringList &labels;
  std::function<void(const QString &keyName, const QString &label, int layer)> keyRecord;
  // Records of this read a parser keeps, by address.
  QHash<int, int> kept = {};
};

// Handles complete reply lines (one or more, each ending in a line feed, the last one possibly not).
using ReplyParser = void (*)(const QString &text, ReplyContext &context);

struct SettingWrite;

// When a model's key writes send "complete;". A key button's write always ends with one.
struct KeyCompletion {
  // After every key write, also those of an all-key clear and a preset load.
  bool everyKey = false;
  // Once at the end of an all-key clear.
  bool afterClear = false;
};

// A saved setting the device takes only within a range (a slider's), both ends included.
struct PresetRange {
  QString param;
  int lowest = 0;
  int highest = 0;
};

// A model's preset file: its key lines and saved parameters, and the settings loading writes.
struct PresetFormat {
  int keyLines = 0;
  // Firmware older than shortBelowVersion lacks the last keys: a save then writes shortKeyLines key
  // lines, and a file of no more lines than such a save is loaded with that many keys. Equal to
  // keyLines where a model has no such keys.
  int shortKeyLines = 0;
  int shortBelowVersion = 0;
  // Saved after the keys, in file order.
  QStringList params;
  // Written to the device after the keys, in this order.
  QStringList settingWrites;
  // A value outside its range is neither stored nor written by a load.
  QList<PresetRange> ranges;
  // Shown for a file of another model; empty: the translated "main2.errDevice".
  QString mismatchText;
};

struct DeviceModel {
  QString name;
  const QStringList &(*keyNames)();
  KeyTable &(*keys)();
  ParamTable &(*params)();

  // Channel read: the value the screen starts with, the value -> stored "channel" -> read command
  // rule, and the way back from "channel" to the value (for a read of the current channel).
  QString firstChannel;
  int (*channelIndex)(const QString &value);
  QString (*channelValue)(int channel);
  QString (*readCommand)(int channel);

  // Parameter queries, asked in this order before the read, each with a pause after every attempt.
  QStringList queryWords;
  std::chrono::milliseconds queryPause{100};
  // Stored under a word before it is asked and kept while it stays unanswered.
  int unanswered = 0;
  // Whether a word is asked at all (fenmor asks "hole" only on newer firmware); null: every word.
  bool (*asks)(const QString &word, const ParamTable &params) = nullptr;
  std::chrono::milliseconds pauseAfterRead{1000};
  bool closeAfterRead = true;

  // The code list the screen matches against (a list of its own), the label list it starts with,
  // and the label list for a "keyboard" value (no value: the list stays as it is).
  QList<int> (*keyCodes)();
  QStringList (*startLabels)();
  std::optional<QStringList> (*labelsFor)(int keyboard, const QStringList &current);

  // keyDisplayUpdate of the model.
  ReplyParser parseReply;

  // Device addresses of a key by layer (key, first modifier, second modifier, then any extra flag).
  // A fourth address is lumir's extension flag: a key code above 255 goes out less 256 with flag 1.
  QList<int> (*keyAddresses)(int position, const ParamTable &params);
  // Digits of an address in a record or command (leading zeros fill it up).
  int addressWidth = 3;

  // Key writes and preset files (the values for every model: keyCompletionFor, presetFormatFor).
  KeyCompletion keyCompletion;
  PresetFormat preset;
  // The setting write preset loading makes for a saved parameter and its value, on the channel in
  // params; no value when the value is no entry of the setting's list. Null: loading writes only keys.
  std::optional<SettingWrite> (*presetSettingWrite)(const ParamTable &params, const QString &param,
                                                    int value) = nullptr;
};

// One setting written to the device: the command, and the value stored under the parameter once
// the device took it. The defaults are those of most settings; the rest say how a setting differs.
struct SettingWrite {
  QString command;
  QString param;
  int value = 0;
  int waitMs = 5;
  // Stored (and shown) before the write, and kept when the write fails.
  bool storeFirst = false;
  // Sent after a successful write; empty for none.
  QString followUp = QStringLiteral("complete;");
  // The follow-up goes out as a confirmed write with waitMs instead of a plain write.
  bool followUpChecked = false;
  bool awaitFollowUp = true;
  // Translation keys of messages shown after the store and redraw, and after the follow-up.
  QByteArray messageAfterStore;
  QByteArray messageAfterFollowUp;
  // The current channel is read again after a successful write (the keyboard layout).
  bool rereadChannel = false;
};

// One reply record: an address directly followed by a value.
struct ReplyRecord {
  int address = 0;
  int value = 0;
};

// The record of one reply line whose first width characters are the address; no value for a line
// of width characters or fewer, or one whose address or value is no decimal number. White space
// around the value (the line's carriage return) is ignored.
std::optional<ReplyRecord> readRecord(const QString &line, int width);

// The command of a record: the address with leading zeros to the width, the value, ";".
QString recordCommand(int address, int value, int width = 3);

// The three-digit models' channel base: 200 on channel B, 100 otherwise.
int channelBase(const ParamTable &params);
// Their key addresses: B+p, B+p+50, B+p+300.
QList<int> threeDigitKeyAddresses(int position, const ParamTable &params);
// fenmor's: the three-digit rule up to "Right" (position 40); "Up2", "Down2" and "Fwd2" (41 to 43)
// take three consecutive addresses each from B+341 on.
QList<int> fenmorKeyAddresses(int position, const ParamTable &params);
// lumir's on channel c ("channel" 0 to 9): 1000+100c+p, 2000+100c+p, 7000+100c+p, then the extension
// flag at 6000+100c+p.
QList<int> lumirKeyAddresses(int position, const ParamTable &params);
// Their label list for a "keyboard" value: 0 qwerty, 1 qwerty-jis, 2 azerty, 3 qwertz.
std::optional<QStringList> threeDigitLabels(int keyboard, const QStringList &current);

// The key display text after a key record: the key name, " : ", then the content. Layer 0 starts
// the content afresh; layers 1 and 2 put a non-empty label and " + " in front of it.
QString mergeKeyDisplay(const QString &entry, const QString &keyName, const QString &label, int layer);

// Joins a channel read's chunks into whole lines, so a record that a chunk boundary cuts is read
// once, whole.
class ReplyJoiner {
 public:
  // The complete lines received so far, up to and including the last line feed; a trailing piece
  // waits for the next chunk.
  QString take(const QString &chunk);
  // What is left once the reply has ended: a last line without a line feed.
  QString rest();

 private:
  QString pending;
};
