// Writing firmware into a device with the external flashing programs: their argument lists, the
// reading of their listings, and the write itself.
#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

// The flashing steps were made for macOS; the same steps run on Linux with its own names for the
// 1200-baud reset switch and the boot loader's serial entry.
enum class Platform { macOS, linuxOS };

constexpr Platform currentPlatform() {
#ifdef Q_OS_MACOS
  return Platform::macOS;
#else
  return Platform::linuxOS;
#endif
}

namespace flashLimits {
// Waits of the write, in milliseconds.
inline constexpr int bootResetMs = 2000;    // from the 1200-baud reset to the second /dev listing
inline constexpr int dfuListGapMs = 1000;   // between the first DFU listing and the reset command
inline constexpr int dfuResetWaitMs = 500;  // after the reset command
inline constexpr int dfuSettleMs = 3000;    // from finding the DFU path to running dfu-util
}  // namespace flashLimits

// How a model's firmware gets written.
enum class FlashMethod {
  dfu,     // dfu-util over USB DFU
  avr109,  // avrdude through the boot loader, after a 1200-baud reset
  none,    // no flashing program for this model: a write is a failure
};
FlashMethod flashMethod(const QString &modelName);

// The updater folder of a data folder, and the programs and file it holds.
QString updaterFolder(const QString &dataFolder);
QString avrdudeProgram(const QString &dataFolder);
QString avrdudeConfig(const QString &dataFolder);
QString dfuUtilProgram(const QString &dataFolder);
// The firmware file of a model in a data folder.
QString firmwarePath(const QString &dataFolder, const QString &modelName, const QString &fileName);

// "ls" arguments that list /dev in one comma-separated run.
QStringList lsArguments();
// "stty" arguments that open the port at 1200 baud, which sends the board into its boot loader.
QStringList sttyArguments(const QString &portName, Platform platform = currentPlatform());
// The serial entries of a "ls -m" listing: the comma-separated pieces after the first that name a
// serial port, without their surrounding white space ("ls -m" wraps at 80 columns, so an entry may
// stand after a space in one listing and at the start of a line in the next).
QStringList serialEntries(const QString &listing, Platform platform = currentPlatform());
// The boot loader's entry: the last entry of after that was not in before, else previous; without
// the white space around it (line breaks included) and without spaces inside.
QString bootPortEntry(const QStringList &before, const QStringList &after, const QString &previous);
// The boot port a write uses: the boot loader's entry; on Linux, when the listings show none (the
// board came back under its old name), the entry of the page's own port.
QString bootPortFor(const QString &entry, const QString &portName, Platform platform = currentPlatform());

QStringList avrdudeArguments(const QString &dataFolder, const QString &modelName, const QString &fileName,
                             const QString &bootPort);
QStringList dfuUtilArguments(const QString &dataFolder, const QString &modelName, const QString &fileName,
                             const QString &dfuPath);

// The quoted values of the "path" fields of a "dfu-util -l" listing, in order.
QStringList dfuPaths(const QString &listing);
// The first path of before that is gone from after (each after path cancels one equal before
// path); the empty text when none went away.
QString vanishedPath(QStringList before, const QStringList &after);

// The DFU path of the board on the port: the path that goes away while the board resets after
// "sreset;". The empty text when none went away.
QCoro::Task<QString> selectMPU(QString portName, QString dataFolder);

struct FlashJob {
  QString dataFolder;
  QString modelName;
  QString portName;
  QString fileName;
  // The boot loader entry found by the previous write; kept when no new entry shows up.
  QString bootPort;
  Platform platform = currentPlatform();
};

struct FlashResult {
  bool success = false;
  QString bootPort;
};

// Writes the firmware file into the device. The programs run one after the other, each awaited;
// an exit code of 1 (also a program that cannot be started) is a failure, any other a success.
QCoro::Task<FlashResult> writeFirmware(FlashJob job);
