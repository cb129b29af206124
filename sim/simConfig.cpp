// Reads the simulator's configuration from JSON, strictly: a misspelt key is an error, not a silent default.
#include "simConfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace qvsim {

namespace {

// Thrown with the path of the offending value ("ports[2].faults.failOpens: ...").
struct ConfigError {
  // The message carried from a failing check to the catch in parseConfig.
  QString text;
};

// Every check below ends here. The throw unwinds the whole read, so parseConfig returns nullopt
// with this text and no partial configuration escapes.
[[noreturn]] void fail(const QString &path, const QString &what) {
  throw ConfigError{path + QStringLiteral(": ") + what};
}

// Fails on the first key of object that is not in allowed; absent keys are fine. For example
// "failOpen" under ports[0].faults gives ports[0].faults: unknown key "failOpen".
void onlyKeys(const QJsonObject &object, const QString &path, std::initializer_list<const char *> allowed) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char *key : allowed) known = known || it.key() == QLatin1String(key);
    if (!known) fail(path, QStringLiteral("unknown key \"") + it.key() + u'"');
  }
}

// The path only names the value in the message; missing keys read as undefined and fail here too.
QJsonObject object(const QJsonValue &value, const QString &path) {
  if (!value.isObject()) fail(path, QStringLiteral("an object is expected"));
  return value.toObject();
}

QJsonArray array(const QJsonValue &value, const QString &path) {
  if (!value.isArray()) fail(path, QStringLiteral("an array is expected"));
  return value.toArray();
}

// One char per byte, like everything else on the wire.
QByteArray bytes(const QJsonValue &value, const QString &path) {
  // Null and a missing key fail as well, so every field read through bytes alone, such as a port's
  // name or a stream's text, is required.
  if (!value.isString()) fail(path, QStringLiteral("a string is expected"));
  const QString text = value.toString();
  // Each character must fit in one byte before toLatin1, so the conversion never has to substitute
  // one.
  for (const QChar c : text)
    if (c.unicode() > 0xFF) fail(path, QStringLiteral("only characters up to U+00FF can travel on the wire"));
  return text.toLatin1();
}

std::optional<QByteArray> optionalBytes(const QJsonValue &value, const QString &path) {
  // Both a missing key and an explicit null mean absent; any other value must be a valid string.
  if (value.isNull() || value.isUndefined()) return std::nullopt;
  return bytes(value, path);
}

bool boolean(const QJsonValue &value, const QString &path) {
  if (!value.isBool()) fail(path, QStringLiteral("true or false is expected"));
  return value.toBool();
}

int integer(const QJsonValue &value, const QString &path, int minimum = std::numeric_limits<int>::min()) {
  const double d = value.toDouble(std::nan(""));
  if (!value.isDouble() || d != std::floor(d) || d < minimum || d > std::numeric_limits<int>::max())
    fail(path, QStringLiteral("a whole number of at least %1 is expected").arg(minimum));
  return int(d);
}

// Any non-negative number, fractions included, so 2.5 is accepted.
double milliseconds(const QJsonValue &value, const QString &path) {
  if (!value.isDouble() || value.toDouble() < 0) fail(path, QStringLiteral("a number of milliseconds is expected"));
  return value.toDouble();
}

// Each element is checked with its index added to the path, for example
// ports[0].faults.split.read100;.at[1].
std::vector<int> integers(const QJsonValue &value, const QString &path, int minimum) {
  std::vector<int> result;
  const QJsonArray list = array(value, path);
  for (qsizetype i = 0; i < list.size(); ++i)
    result.push_back(integer(list[i], path + u'[' + QString::number(i) + u']', minimum));
  return result;
}

// Only the listed keys are allowed; a key that is absent leaves the port's default untouched.
void readFaults(const QJsonObject &faults, const QString &path, PortConfig &port) {
  onlyKeys(faults, path,
           {"neverOpens", "failOpens", "unanswered", "readFails", "reversedReads", "replies", "malformedLines", "split",
            "stream"});
  if (faults.contains(u"neverOpens"))
    port.neverOpens = boolean(faults[u"neverOpens"], path + QStringLiteral(".neverOpens"));
  if (faults.contains(u"failOpens"))
    port.failOpens = integer(faults[u"failOpens"], path + QStringLiteral(".failOpens"), 0);
  if (faults.contains(u"unanswered")) {
    // The entries go into a set, so a command listed twice counts once.
    const QJsonArray list = array(faults[u"unanswered"], path + QStringLiteral(".unanswered"));
    for (qsizetype i = 0; i < list.size(); ++i)
      port.unanswered.insert(bytes(list[i], path + QStringLiteral(".unanswered[") + QString::number(i) + u']'));
  }
  if (faults.contains(u"readFails")) {
    const QJsonArray list = array(faults[u"readFails"], path + QStringLiteral(".readFails"));
    for (qsizetype i = 0; i < list.size(); ++i)
      port.readFails.insert(bytes(list[i], path + QStringLiteral(".readFails[") + QString::number(i) + u']'));
  }
  if (faults.contains(u"reversedReads")) {
    const QJsonArray list = array(faults[u"reversedReads"], path + QStringLiteral(".reversedReads"));
    for (qsizetype i = 0; i < list.size(); ++i)
      port.reversedReads.insert(bytes(list[i], path + QStringLiteral(".reversedReads[") + QString::number(i) + u']'));
  }
  // Each key is a command and its value the reply text for it; keys must be unique in a JSON
  // object as Qt reads it.
  if (faults.contains(u"replies")) {
    const QJsonObject replies = object(faults[u"replies"], path + QStringLiteral(".replies"));
    for (auto it = replies.begin(); it != replies.end(); ++it)
      port.replies[it.key().toLatin1()] = bytes(it.value(), path + QStringLiteral(".replies.") + it.key());
  }
  // Each entry must be an object; both at (0 or more) and line are required, since integer and
  // bytes fail on undefined. Entries keep the configuration's order.
  if (faults.contains(u"malformedLines")) {
    const QString where = path + QStringLiteral(".malformedLines");
    const QJsonArray list = array(faults[u"malformedLines"], where);
    for (qsizetype i = 0; i < list.size(); ++i) {
      const QString item = where + u'[' + QString::number(i) + u']';
      const QJsonObject line = object(list[i], item);
      onlyKeys(line, item, {"at", "line"});
      port.malformedLines.push_back({integer(line[u"at"], item + QStringLiteral(".at"), 0),
                                     bytes(line[u"line"], item + QStringLiteral(".line"))});
    }
  }
  // Each key names a command. A rule needs at, beforeLines or both, with values of at least 1 in
  // ascending order; {"at":[4,2]} fails with offsets must be ascending, while [2,2] passes, since
  // is_sorted allows equal neighbours.
  if (faults.contains(u"split")) {
    const QJsonObject split = object(faults[u"split"], path + QStringLiteral(".split"));
    for (auto it = split.begin(); it != split.end(); ++it) {
      const QString item = path + QStringLiteral(".split.") + it.key();
      const QJsonObject rule = object(it.value(), item);
      onlyKeys(rule, item, {"at", "beforeLines", "gapMs"});
      if (!rule.contains(u"at") && !rule.contains(u"beforeLines"))
        fail(item, QStringLiteral("\"at\" or \"beforeLines\" is expected"));
      SplitRule result;
      if (rule.contains(u"at")) result.at = integers(rule[u"at"], item + QStringLiteral(".at"), 1);
      // An empty list counts as sorted, so a rule giving only beforeLines passes this check.
      if (!std::is_sorted(result.at.begin(), result.at.end()))
        fail(item + QStringLiteral(".at"), QStringLiteral("offsets must be ascending"));
      if (rule.contains(u"beforeLines"))
        result.beforeLines = integers(rule[u"beforeLines"], item + QStringLiteral(".beforeLines"), 1);
      if (!std::is_sorted(result.beforeLines.begin(), result.beforeLines.end()))
        fail(item + QStringLiteral(".beforeLines"), QStringLiteral("lines must be ascending"));
      // Without gapMs the pause stays 0.
      if (rule.contains(u"gapMs")) result.gapMs = milliseconds(rule[u"gapMs"], item + QStringLiteral(".gapMs"));
      port.split[it.key().toLatin1()] = result;
    }
  }
  // A stream needs a non-empty text; gapMs is optional.
  if (faults.contains(u"stream")) {
    const QString item = path + QStringLiteral(".stream");
    const QJsonObject rule = object(faults[u"stream"], item);
    onlyKeys(rule, item, {"text", "gapMs"});
    StreamRule stream;
    stream.text = bytes(rule[u"text"], item + QStringLiteral(".text"));
    if (stream.text.isEmpty()) fail(item + QStringLiteral(".text"), QStringLiteral("a stream needs a text"));
    if (rule.contains(u"gapMs")) stream.gapMs = milliseconds(rule[u"gapMs"], item + QStringLiteral(".gapMs"));
    port.stream = stream;
  }
}

// Only a non-empty name is required. Manufacturer, product and model may be absent or null; later
// fields override defaults only when present.
PortConfig readPort(const QJsonObject &entry, const QString &path) {
  onlyKeys(entry, path,
           {"name", "manufacturer", "product", "model", "version", "direction", "keyboard", "hole", "releaseWait",
            "readyLineEnd", "replyDelayMs", "memory", "stick", "exclusive", "faults"});
  PortConfig port;
  port.name = bytes(entry[u"name"], path + QStringLiteral(".name"));
  if (port.name.isEmpty()) fail(path + QStringLiteral(".name"), QStringLiteral("a port needs a name"));
  port.manufacturer = optionalBytes(entry[u"manufacturer"], path + QStringLiteral(".manufacturer"));
  port.product = optionalBytes(entry[u"product"], path + QStringLiteral(".product"));
  port.model = optionalBytes(entry[u"model"], path + QStringLiteral(".model"));
  // version, keyboard and releaseWait stay empty when absent, while direction and hole keep 0;
  // none has a lower bound.
  if (entry.contains(u"version")) port.version = integer(entry[u"version"], path + QStringLiteral(".version"));
  if (entry.contains(u"direction")) port.direction = integer(entry[u"direction"], path + QStringLiteral(".direction"));
  if (entry.contains(u"keyboard")) port.keyboard = integer(entry[u"keyboard"], path + QStringLiteral(".keyboard"));
  if (entry.contains(u"hole")) port.hole = integer(entry[u"hole"], path + QStringLiteral(".hole"));
  if (entry.contains(u"releaseWait"))
    port.releaseWait = integer(entry[u"releaseWait"], path + QStringLiteral(".releaseWait"));
  if (entry.contains(u"readyLineEnd"))
    port.readyLineEnd = boolean(entry[u"readyLineEnd"], path + QStringLiteral(".readyLineEnd"));
  if (entry.contains(u"replyDelayMs"))
    port.replyDelayMs = milliseconds(entry[u"replyDelayMs"], path + QStringLiteral(".replyDelayMs"));
  // Memory keys must parse as non-negative decimal integers: "12" is address 12, while "x" and
  // "-1" fail. Values may be any int.
  if (entry.contains(u"memory")) {
    const QJsonObject memory = object(entry[u"memory"], path + QStringLiteral(".memory"));
    for (auto it = memory.begin(); it != memory.end(); ++it) {
      bool ok = false;
      const int address = it.key().toInt(&ok);
      if (!ok || address < 0)
        fail(path + QStringLiteral(".memory"), QStringLiteral("\"") + it.key() + QStringLiteral("\" is no address"));
      port.memory[address] = integer(it.value(), path + QStringLiteral(".memory.") + it.key());
    }
  }
  if (entry.contains(u"stick")) {
    const QJsonObject stick = object(entry[u"stick"], path + QStringLiteral(".stick"));
    onlyKeys(stick, path + QStringLiteral(".stick"), {"x", "y"});
    // Stick samples may take any int, negatives included.
    if (stick.contains(u"x"))
      port.stickX = integers(stick[u"x"], path + QStringLiteral(".stick.x"), std::numeric_limits<int>::min());
    if (stick.contains(u"y"))
      port.stickY = integers(stick[u"y"], path + QStringLiteral(".stick.y"), std::numeric_limits<int>::min());
  }
  if (entry.contains(u"exclusive")) port.exclusive = boolean(entry[u"exclusive"], path + QStringLiteral(".exclusive"));
  // Faults are read last, into the same PortConfig.
  if (entry.contains(u"faults"))
    readFaults(object(entry[u"faults"], path + QStringLiteral(".faults")), path + QStringLiteral(".faults"), port);
  return port;
}

}  // namespace

std::optional<SimConfig> parseConfig(const QByteArray &json, QString &error) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  // JSON syntax errors are reported with the offset Qt gives, before any structure is checked.
  if (parseError.error != QJsonParseError::NoError) {
    error = QStringLiteral("not JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
    return std::nullopt;
  }
  try {
    // A top-level array becomes an undefined value, so object() fails with configuration: an
    // object is expected.
    const QJsonObject top =
        object(document.isObject() ? QJsonValue(document.object()) : QJsonValue(), QStringLiteral("configuration"));
    onlyKeys(top, QStringLiteral("configuration"), {"exclusive", "ports"});
    SimConfig config;
    if (top.contains(u"exclusive")) config.exclusive = boolean(top[u"exclusive"], QStringLiteral("exclusive"));
    // Without ports the configuration has none; without exclusive it stays false.
    if (top.contains(u"ports")) {
      const QJsonArray ports = array(top[u"ports"], QStringLiteral("ports"));
      for (qsizetype i = 0; i < ports.size(); ++i) {
        const QString path = QStringLiteral("ports[") + QString::number(i) + u']';
        PortConfig port = readPort(object(ports[i], path), path);
        // Each new port is compared with all earlier ones, so a second "/dev/ttyACM0" fails as
        // ports[1].name.
        for (const PortConfig &earlier : config.ports)
          if (earlier.name == port.name)
            fail(path + QStringLiteral(".name"),
                 QStringLiteral("\"") + QString::fromLatin1(port.name) + QStringLiteral("\" twice"));
        config.ports.push_back(std::move(port));
      }
    }
    // Reached only when every check passed; on success error is left untouched.
    return config;
  } catch (const ConfigError &e) {
    error = e.text;
    return std::nullopt;
  }
}

}  // namespace qvsim
