// Writing firmware into a device with the external flashing programs.
#include "app/firmwareFlash.h"

#include <QRegularExpression>

#include "common/console.h"
#include "common/delay.h"
#include "common/processes.h"
#include "serial/serialLink.h"

using namespace std::chrono_literals;

// The match is exact and case-sensitive; any other name, the empty one included, yields none, and
// writeFirmware then returns with success still false.
FlashMethod flashMethod(const QString &modelName) {
  if (modelName == QLatin1String("qv-lumir")) return FlashMethod::dfu;
  static const QStringList avr109Models = {QStringLiteral("qv-orlen"), QStringLiteral("qv-kivra"),
                                           QStringLiteral("qv-fenmor"), QStringLiteral("qv-pardel")};
  if (avr109Models.contains(modelName)) return FlashMethod::avr109;
  return FlashMethod::none;
}

QString updaterFolder(const QString &dataFolder) {
  return dataFolder + QStringLiteral("/updater");
}
QString avrdudeProgram(const QString &dataFolder) {
  return updaterFolder(dataFolder) + QStringLiteral("/avrdude");
}
QString avrdudeConfig(const QString &dataFolder) {
  return updaterFolder(dataFolder) + QStringLiteral("/avrdude.conf");
}
QString dfuUtilProgram(const QString &dataFolder) {
  return updaterFolder(dataFolder) + QStringLiteral("/dfu-util");
}

// With data folder "/d", model "qv-orlen" and file "a.hex" this gives
// "/d/firmware/qv-orlen/a.hex", the folder the update page lists when its separator is "/".
QString firmwarePath(const QString &dataFolder, const QString &modelName, const QString &fileName) {
  return dataFolder + QStringLiteral("/firmware/") + modelName + u'/' + fileName;
}

QStringList lsArguments() {
  return {QStringLiteral("-m"), QStringLiteral("/dev")};
}

QStringList sttyArguments(const QString &portName, Platform platform) {
  // BSD stty names the device with -f, GNU stty with -F.
  const QString deviceSwitch = platform == Platform::macOS ? QStringLiteral("-f") : QStringLiteral("-F");
  return {deviceSwitch, portName, QStringLiteral("1200")};
}

QStringList serialEntries(const QString &listing, Platform platform) {
  // macOS gives every USB serial port a call-out entry "cu.*"; Linux names them ttyACM* (CDC) or
  // ttyUSB* (USB-serial bridges). A match at the very start of a piece is not taken: that is only
  // the first entry of the listing, which has no leading white space.
  const QStringList marks = platform == Platform::macOS
                                ? QStringList{QStringLiteral("cu.")}
                                : QStringList{QStringLiteral("ttyACM"), QStringLiteral("ttyUSB")};
  QStringList entries;
  // Each piece keeps the space or line break that came after the previous comma, and the search
  // below relies on that leading character.
  for (const QString &piece : listing.split(u',')) {
    for (const QString &mark : marks) {
      // The search starts at position 1, so " ttyACM0" matches at 1 and is taken, while a piece
      // that is just "ttyACM0" has no match.
      if (piece.indexOf(mark, 1) >= 1) {
        entries << piece.trimmed();
        // One match is enough, so a piece holding two marks is added only once.
        break;
      }
    }
  }
  return entries;
}

QString bootPortEntry(const QStringList &before, const QStringList &after, const QString &previous) {
  QString entry = previous;
  // The walk starts at the end of after, so the last new entry wins: before {a, b} and after {a,
  // b, c, d} give "d". When nothing is new, previous stays, even if it is empty.
  for (auto it = after.crbegin(); it != after.crend(); ++it) {
    if (!before.contains(*it)) {
      entry = *it;
      break;
    }
  }
  // It becomes avrdude's port argument: no white space around it, no line break.
  return entry.trimmed().remove(u' ');
}

QString bootPortFor(const QString &entry, const QString &portName, Platform platform) {
  if (!entry.isEmpty() || platform != Platform::linuxOS) return entry;
  // A single board on Linux usually comes back in its boot loader under the same name.
  QString own = portName;
  // The prefix is dropped because avrdudeArguments adds "/dev/" again, so "/dev/ttyACM0" becomes
  // "ttyACM0". A name without the prefix is returned whole.
  if (own.startsWith(QLatin1String("/dev/"))) own.remove(0, 5);
  console(QStringLiteral("no new serial port after the reset: writing through ") + portName);
  return own;
}

QStringList avrdudeArguments(const QString &dataFolder, const QString &modelName, const QString &fileName,
                             const QString &bootPort) {
  // bootPort is a bare entry, so "ttyACM1" becomes "-P/dev/ttyACM1". The ":i" suffix tells avrdude
  // that the firmware file is Intel hex.
  return {QStringLiteral("-C"),
          avrdudeConfig(dataFolder),
          QStringLiteral("-v"),
          QStringLiteral("-patmega32u4"),
          QStringLiteral("-cavr109"),
          QStringLiteral("-P/dev/") + bootPort,
          QStringLiteral("-b57600"),
          QStringLiteral("-D"),
          QStringLiteral("-Uflash:w:") + firmwarePath(dataFolder, modelName, fileName) + QStringLiteral(":i")};
}

QStringList dfuUtilArguments(const QString &dataFolder, const QString &modelName, const QString &fileName,
                             const QString &dfuPath) {
  return {QStringLiteral("--device"), QStringLiteral("0x2341:0x0069,:0x0369"),
          QStringLiteral("-D"),       firmwarePath(dataFolder, modelName, fileName),
          QStringLiteral("-p"),       dfuPath,
          QStringLiteral("-a0"),      QStringLiteral("-Q")};
}

QStringList dfuPaths(const QString &listing) {
  // The pattern matches a double quote and the non-quote run after it. Only the first run in each
  // piece that mentions "path" counts, and mid(1) drops the quote, so path="1-1.2" yields 1-1.2.
  static const QRegularExpression quoted(QStringLiteral("\"[^\"]+"));
  QStringList paths;
  for (const QString &piece : listing.split(u',')) {
    if (!piece.contains(QLatin1String("path"))) continue;
    const QRegularExpressionMatch match = quoted.match(piece);
    if (!match.hasMatch()) continue;
    const QString path = match.captured(0).mid(1);
    if (!path.isEmpty()) paths << path;
  }
  return paths;
}

QString vanishedPath(QStringList before, const QStringList &after) {
  // before is a copy, so these removals never reach the caller. For example, before {A, B, B} and
  // after {B} leave {A, B}, which gives "A"; when nothing is left, value(0) returns the empty
  // text.
  for (const QString &path : after) before.removeOne(path);
  return before.value(0);
}

// Both strings are taken by value because the coroutine suspends, and references could point at
// strings that are gone by then. The first listing must come before the reset, otherwise the
// board's path would not be in before and no path could vanish.
QCoro::Task<QString> selectMPU(QString portName, QString dataFolder) {
  const QString program = dfuUtilProgram(dataFolder);
  const QStringList list{QStringLiteral("-l")};
  const QStringList before = dfuPaths(co_await terminalProcessString(program, list));
  co_await delay(std::chrono::milliseconds(flashLimits::dfuListGapMs));
  co_await SerialWriteCheck(0, portName, QStringLiteral("sreset;"), flashLimits::dfuResetWaitMs);
  const QStringList after = dfuPaths(co_await terminalProcessString(program, list));
  co_return vanishedPath(before, after);
}

namespace {

QCoro::Task<QStringList> listSerialEntries(Platform platform) {
  co_return serialEntries(co_await terminalProcessString(QStringLiteral("ls"), lsArguments()), platform);
}

}  // namespace

// job is taken by value for the same coroutine reason. result.bootPort starts as job.bootPort, so
// a DFU write or an unknown model hands the previous boot entry back unchanged.
QCoro::Task<FlashResult> writeFirmware(FlashJob job) {
  FlashResult result;
  result.bootPort = job.bootPort;
  switch (flashMethod(job.modelName)) {
    case FlashMethod::dfu: {
      const QString dfuPath = co_await selectMPU(job.portName, job.dataFolder);
      console(dfuPath);
      // Without a path that went away there is no board to name; dfu-util would pick any.
      if (dfuPath.isEmpty()) co_return result;
      co_await delay(std::chrono::milliseconds(flashLimits::dfuSettleMs));
      const int code = co_await terminalProcess(dfuUtilProgram(job.dataFolder),
                                                dfuUtilArguments(job.dataFolder, job.modelName, job.fileName, dfuPath));
      result.success = code != 1;
      co_return result;
    }
    case FlashMethod::avr109: {
      // This listing comes before the reset so that the boot loader's entry shows up as new in the
      // listing taken bootResetMs (2000 ms) later.
      const QStringList before = co_await listSerialEntries(job.platform);
      // The exit code of stty is not checked.
      co_await terminalProcess(QStringLiteral("stty"), sttyArguments(job.portName, job.platform));
      co_await delay(std::chrono::milliseconds(flashLimits::bootResetMs));
      const QStringList after = co_await listSerialEntries(job.platform);
      // The boot port goes into the result before avrdude runs, so the page keeps it even after a
      // failed write and passes it back as job.bootPort on the next one.
      result.bootPort = bootPortFor(bootPortEntry(before, after, job.bootPort), job.portName, job.platform);
      const int code =
          co_await terminalProcess(avrdudeProgram(job.dataFolder),
                                   avrdudeArguments(job.dataFolder, job.modelName, job.fileName, result.bootPort));
      result.success = code != 1;
      co_return result;
    }
    // No flashing program for this model, so the switch ends and the result goes back with success
    // false.
    case FlashMethod::none:
      break;
  }
  co_return result;
}
