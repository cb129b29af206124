// The firmware update screen: fetching the updater, the file list, and writes through stand-in
// flashing programs ("ls", "stty", "avrdude", "dfu-util" scripts that log their arguments).
#include <bzlib.h>
#include <quacrc32.h>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <ctime>

#include "app/archiveUnpack.h"
#include "app/deviceCheck.h"
#include "app/exampleApp.h"
#include "app/firmUpdate.h"
#include "app/firmwareFlash.h"
#include "app/updaterArchive.h"
#include "common/folders.h"
#include "common/pageStack.h"
#include "common/widgets/overlayLoading.h"
#include "httpServer.h"
#include "i18n/localeSettings.h"
#include "pictureProbe.h"
#include "qvtest.h"
#include "simControl.h"

namespace {

struct ZipEntry {
  QString name;
  QByteArray data;
  bool link = false;
};

// Builds a ZIP archive in memory with QuaZip, one entry per ZipEntry in list order, so tests can
// feed installUpdater and the page with archives whose content they control; a failure to create
// or add an entry aborts the whole run through qFatal.
QByteArray zipOf(const QList<ZipEntry> &entries) {
  QBuffer buffer;
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdCreate)) qFatal("cannot create a zip");
  for (const ZipEntry &entry : entries) {
    QuaZipNewInfo info(entry.name);
    // No run bits: the program must set them.
    info.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The top 16 bits of the external attributes hold a Unix mode: 0120777 is a symbolic link with
    // all permission bits, so the installer sees a link whose target is the entry's data.
    if (entry.link) info.externalAttr = 0120777u << 16;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, info)) qFatal("cannot add a zip entry");
    file.write(entry.data);
    file.close();
  }
  // The central listing and the end record are only written when the archive closes, so the
  // buffer's bytes are taken after close and not before.
  zip.close();
  return buffer.data();
}

QByteArray sha256Text(const QByteArray &data) {
  // Formats a digest the way sha256sum prints it: 64 lowercase hex characters, two spaces, then
  // the file name, ending in a line break; tests that want another form, such as capitals without
  // a name, build it themselves.
  return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex() + "  updater.zip\n";
}

// Replaces the file's whole content, creating it if needed; an unwritable path aborts the run,
// because every later check would rest on the missing file.
void writeFile(const QString &path, const QByteArray &content, bool executable = false) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  file.write(content);
  file.close();
  if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

const QString kLsBefore =
    QStringLiteral("autofs, block, bus, char, console, cpu, ttyACM0, ttyS0,\nttyS1, urandom, zero\n");
// The same listing after the reset: only ttyACM1 is new, so a write to a fenmor board is expected
// to go through /dev/ttyACM1.
const QString kLsAfter =
    QStringLiteral("autofs, block, bus, char, console, cpu, ttyACM0, ttyACM1, ttyS0,\nttyS1, urandom, zero\n");
// Two boards in DFU mode, at USB paths "1-2" and "3-1", as "dfu-util -l" lists them.
const QString kDfuBoth = QStringLiteral(
    "Found DFU: [2341:0069] ver=0100, devnum=7, cfg=1, intf=0, path=\"1-2\", alt=0, name=\"@CodeFlash\", "
    "serial=\"A1\"\n"
    "Found DFU: [2341:0069] ver=0100, devnum=9, cfg=1, intf=0, path=\"3-1\", alt=0, name=\"@CodeFlash\", "
    "serial=\"B2\"\n");
// Only the board at "3-1" is left: compared with kDfuBoth, "1-2" is the path that went away.
const QString kDfuOne = QStringLiteral(
    "Found DFU: [2341:0069] ver=0100, devnum=9, cfg=1, intf=0, path=\"3-1\", alt=0, name=\"@CodeFlash\", "
    "serial=\"B2\"\n");

}  // namespace

// A page on a stack above a home page, as the window holds it.
struct Screen {
  // Holds the home label at depth 0 and the page at depth 1, so back navigation and the page's
  // replacement can be checked by depth and top.
  PageStack stack;
  QLabel *home = new QLabel(QStringLiteral("home"));
  // Created by the constructor with the port first and the model second, the order FirmUpdate
  // takes them in.
  FirmUpdate *page;

  // The page is built only after the home label is on the stack, so anything the page does on
  // creation already has a page below it to return to.
  Screen(const QString &model, const QString &port) {
    stack.resize(1200, 720);
    stack.push(home);
    page = new FirmUpdate(port, model);
    stack.push(page);
    stack.show();
  }
  // Looks a child up by object name and type together; the title bar's QToolButton and the body's
  // QPushButton share the name "backButton" and are told apart only by the type given here.
  template <typename T>
  T *find(const char *name) const {
    return page->findChild<T *>(QString::fromLatin1(name));
  }
  // Empty while no message shows; several tests poll this text to learn when a write or a warning
  // has finished.
  QString status() const { return find<QLabel>("statusMessage")->text(); }
  bool loading() const { return page->findChild<OverlayLoading *>()->isLoading(); }
  // isVisibleTo(page) answers from the page's own visibility settings, so the result does not hang
  // on whether the window is exposed on screen yet.
  bool listShown() const { return find<QListWidget>("fileList")->isVisibleTo(page); }
  // Selects a file by a real click on its row, so the page's own selection handling runs; the name
  // must match exactly one row.
  void choose(const QString &name) const {
    auto *list = find<QListWidget>("fileList");
    const QList<QListWidgetItem *> rows = list->findItems(name, Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.first()).center());
  }
};

class TestFirmUpdate : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();

  void argumentLists_data();
  void argumentLists();
  void bootPortFromListings_data();
  void bootPortFromListings();
  void dfuPathThatWentAway_data();
  void dfuPathThatWentAway();
  void installUpdaterChecksArchive_data();
  void installUpdaterChecksArchive();

  void presentUpdaterListsFilesAndAsksForChoice();
  void modelNameStaysInFirmwareFolder();
  void pageFetchesUpdater_data();
  void pageFetchesUpdater();
  void write_data();
  void write();
  void pageClosedMidway_data();
  void pageClosedMidway();

  void installUpdaterEntryByEntry_data();
  void installUpdaterEntryByEntry();
  void updaterSource_data();
  void updaterSource();
  void updaterFromPlainHttpElsewhereIsRefused();
  void updaterRedirectsObeySourceRule_data();
  void updaterRedirectsObeySourceRule();
  void updaterEncodedAnswerIsRefused_data();
  void updaterEncodedAnswerIsRefused();
  void updaterWithoutDigestInstallsAndWrites();
  void reopenedPageWaitsForRunningDownload();
  void archiveWithLinkAndCutListingIsRefused();
  void bootPortFromWrappedListing_data();
  void bootPortFromWrappedListing();
  void bootPortOnLinux_data();
  void bootPortOnLinux();

  void archiveEntriesCheckedToTheirLastByte_data();
  void archiveEntriesCheckedToTheirLastByte();
  void unpackedBytesBound_data();
  void unpackedBytesBound();
  void failedFetchKeepsWayBack();
  void bootPortTrimmed_data();
  void bootPortTrimmed();

 private:
  QString fixture(const QString &name) const { return fixtureDir.filePath(name); }
  QByteArray standIn(const QString &program) const;
  QList<ZipEntry> updaterEntries() const;
  void installStandIns();
  void addFirmware(const QString &model, const QStringList &files);
  QList<QStringList> runs() const;
  // When each stand-in ran, in the simulator's clock: milliseconds of the steady clock.
  struct RunTime {
    QString program;
    // Both times are already shifted onto the steady clock by runTimes, so they can be subtracted
    // from times the simulator records.
    double startMs;
    double endMs;
  };
  QList<RunTime> runTimes() const;

  // Shared by all test functions: it holds bin, the listings and the logs, and init clears the
  // per-test files from it before every function.
  QTemporaryDir fixtureDir;
};

// Builds a shell script that records each call: the program name and its arguments go to runs.log,
// and its start and end times go to times.log through an EXIT trap, which also fires when the
// script leaves through exit. Behaviour per program is appended after that common head.
QByteArray TestFirmUpdate::standIn(const QString &program) const {
  const QByteArray dir = fixtureDir.path().toUtf8();
  // Each run notes when it started and ended, in nanoseconds of the wall clock.
  QByteArray script =
      "#!/bin/sh\nstart=$(date +%s%N)\ntrap 'echo \"" + program.toUtf8() + " $start $(date +%s%N)\" >> \"" + dir +
      "/times.log\"' EXIT\nprintf '%s\\n' \"== " + program.toUtf8() + "\" \"$@\" >> '" + dir + "/runs.log'\n";
  if (program == QLatin1String("ls"))
    script +=
        "if [ -e '" + dir + "/stty.done' ]; then cat '" + dir + "/ls-after'; else cat '" + dir + "/ls-before'; fi\n";
  if (program == QLatin1String("stty")) script += ": > '" + dir + "/stty.done'\n";
  // For "dfu-util -l" the script reads a counter (0 when missing), stores it plus one, and prints
  // dfu-list-N, so the first listing prints dfu-list-0 and the second dfu-list-1; a missing file
  // prints nothing and the listing still exits 0.
  if (program == QLatin1String("dfu-util"))
    script += "if [ \"$1\" = \"-l\" ]; then\n  n=$(cat '" + dir +
              "/dfu.count' 2>/dev/null || echo 0)\n  echo $((n + 1)) > '" + dir + "/dfu.count'\n  cat \"" + dir +
              "/dfu-list-$n\" 2>/dev/null\n  exit 0\nfi\n";
  // The flashing programs end with the code stored in exit.code, or 0 without it; write uses this
  // to make avrdude end with 0, 1 or 2.
  if (program == QLatin1String("avrdude") || program == QLatin1String("dfu-util"))
    script += "exit \"$(cat '" + dir + "/exit.code' 2>/dev/null || echo 0)\"\n";
  return script;
}

QList<ZipEntry> TestFirmUpdate::updaterEntries() const {
  return {{QStringLiteral("avrdude"), standIn(QStringLiteral("avrdude"))},
          {QStringLiteral("avrdude.conf"), "# avrdude configuration\n"},
          {QStringLiteral("dfu-util"), standIn(QStringLiteral("dfu-util"))}};
}

// Puts the updater's files straight into the updater folder, skipping the download; only the two
// programs get run bits, so a page opened afterwards finds them runnable.
void TestFirmUpdate::installStandIns() {
  const QString folder = updaterFolder(getCurrentFolder());
  QVERIFY(makeFolder(folder));
  for (const ZipEntry &entry : updaterEntries())
    writeFile(folder + u'/' + entry.name, entry.data, entry.name != QLatin1String("avrdude.conf"));
}

// Creates firmware/<model> under the current folder with the given file names, each holding a
// single hex record, for the page to list.
void TestFirmUpdate::addFirmware(const QString &model, const QStringList &files) {
  const QString folder = getCurrentFolder() + QStringLiteral("/firmware/") + model;
  QVERIFY(makeFolder(folder));
  for (const QString &file : files) writeFile(folder + u'/' + file, ":00000001FF\n");
}

// Rebuilds the calls from runs.log: a line starting with "== " opens a new call named by the rest
// of the line, and each later line adds one argument to it. Without a log the list is empty, which
// tests read as "nothing ran".
QList<QStringList> TestFirmUpdate::runs() const {
  QFile log(fixture(QStringLiteral("runs.log")));
  QList<QStringList> result;
  if (!log.open(QIODevice::ReadOnly)) return result;
  for (const QString &line : QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1String("== ")))
      result.append(QStringList{line.mid(3)});
    else if (!result.isEmpty())
      result.last() << line;
  }
  return result;
}

// Turns the nanosecond wall-clock stamps of times.log into steady-clock milliseconds. Example:
// wall 5000 s and steady 200 s give an offset of 4,800,000 ms; a stamp of 5001000000000 ns is
// 5,001,000 ms, which becomes 201,000 ms on the steady clock.
QList<TestFirmUpdate::RunTime> TestFirmUpdate::runTimes() const {
  // The stand-ins read the wall clock, the simulator the steady clock: both read here at once.
  timespec wall{};
  timespec steady{};
  clock_gettime(CLOCK_REALTIME, &wall);
  clock_gettime(CLOCK_MONOTONIC, &steady);
  const double wallMinusSteadyMs =
      (double(wall.tv_sec) - double(steady.tv_sec)) * 1e3 + (double(wall.tv_nsec) - double(steady.tv_nsec)) / 1e6;
  QFile log(fixture(QStringLiteral("times.log")));
  QList<RunTime> result;
  if (!log.open(QIODevice::ReadOnly)) return result;
  for (const QString &line : QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList fields = line.split(u' ');
    if (fields.size() != 3) continue;
    result.append({fields.at(0), fields.at(1).toDouble() / 1e6 - wallMinusSteadyMs,
                   fields.at(2).toDouble() / 1e6 - wallMinusSteadyMs});
  }
  return result;
}

void TestFirmUpdate::initTestCase() {
  LocaleSettings::setLocale(AppLocale::en);
  QVERIFY(fixtureDir.isValid());
  // The stand-in ls and stty come first on the search path.
  const QString bin = fixture(QStringLiteral("bin"));
  QVERIFY(makeFolder(bin));
  writeFile(bin + QStringLiteral("/ls"), standIn(QStringLiteral("ls")), true);
  writeFile(bin + QStringLiteral("/stty"), standIn(QStringLiteral("stty")), true);
  qputenv("PATH", (bin + u':').toUtf8() + qgetenv("PATH"));
  writeFile(fixture(QStringLiteral("ls-before")), kLsBefore.toUtf8());
  writeFile(fixture(QStringLiteral("ls-after")), kLsAfter.toUtf8());
}

// Every test starts with no data folder, so no updater or firmware is left from the previous one,
// and with no logs, counter, exit code or stty marker in the fixture folder.
void TestFirmUpdate::init() {
  QDir(getCurrentFolder()).removeRecursively();
  for (const char *name : {"runs.log", "times.log", "stty.done", "dfu.count", "exit.code", "dfu-list-0", "dfu-list-1"})
    QFile::remove(fixture(QString::fromLatin1(name)));
}

// The only platform difference expected is stty's flag for naming the device: -f on macOS and -F
// on Linux.
void TestFirmUpdate::argumentLists_data() {
  QTest::addColumn<Platform>("platform");
  QTest::addColumn<QStringList>("stty");
  QTest::newRow("macOS") << Platform::macOS
                         << QStringList{QStringLiteral("-f"), QStringLiteral("/dev/cu.usbmodem1"),
                                        QStringLiteral("1200")};
  QTest::newRow("Linux") << Platform::linuxOS
                         << QStringList{QStringLiteral("-F"), QStringLiteral("/dev/cu.usbmodem1"),
                                        QStringLiteral("1200")};
}

void TestFirmUpdate::argumentLists() {
  QFETCH(Platform, platform);
  QFETCH(QStringList, stty);
  QCOMPARE(sttyArguments(QStringLiteral("/dev/cu.usbmodem1"), platform), stty);
  // ls gets the same two arguments on every platform.
  QCOMPARE(lsArguments(), (QStringList{QStringLiteral("-m"), QStringLiteral("/dev")}));
  // The flashing programs take the same lists on every platform.
  QCOMPARE(avrdudeArguments(QStringLiteral("/d"), QStringLiteral("qv-fenmor"), QStringLiteral("QV-Fenmor-v46.hex"),
                            QStringLiteral("cu.usbmodem2")),
           (QStringList{QStringLiteral("-C"), QStringLiteral("/d/updater/avrdude.conf"), QStringLiteral("-v"),
                        QStringLiteral("-patmega32u4"), QStringLiteral("-cavr109"),
                        QStringLiteral("-P/dev/cu.usbmodem2"), QStringLiteral("-b57600"), QStringLiteral("-D"),
                        QStringLiteral("-Uflash:w:/d/firmware/qv-fenmor/QV-Fenmor-v46.hex:i")}));
  // For dfu-util the USB path of the board that went away, here "1-2", follows -p unchanged.
  QCOMPARE(dfuUtilArguments(QStringLiteral("/d"), QStringLiteral("qv-lumir"), QStringLiteral("QV-Lumir-v12.bin"),
                            QStringLiteral("1-2")),
           (QStringList{QStringLiteral("--device"), QStringLiteral("0x2341:0x0069,:0x0369"), QStringLiteral("-D"),
                        QStringLiteral("/d/firmware/qv-lumir/QV-Lumir-v12.bin"), QStringLiteral("-p"),
                        QStringLiteral("1-2"), QStringLiteral("-a0"), QStringLiteral("-Q")}));
}

// Rows give the ls -m output before and after a reset, the boot port found earlier, and the name
// bootPortEntry is expected to return.
void TestFirmUpdate::bootPortFromListings_data() {
  QTest::addColumn<Platform>("platform");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::addColumn<QString>("previous");
  QTest::addColumn<QString>("bootPort");
  const QString mac =
      QStringLiteral("console, cu.Bluetooth-Incoming-Port, cu.usbmodem14101, disk0, tty.usbmodem14101\n");
  // tty.usbmodem14101 is gone and cu.usbmodem14201 is new: only the new cu. name is taken on
  // macOS.
  QTest::newRow("macOS new entry") << Platform::macOS << mac
                                   << QStringLiteral("console, cu.Bluetooth-Incoming-Port, cu.usbmodem14201, disk0\n")
                                   << QString() << QStringLiteral("cu.usbmodem14201");
  // A name that starts a line after a wrap still counts as an entry.
  QTest::newRow("macOS entry after a line break")
      << Platform::macOS << mac << QStringLiteral("console, cu.Bluetooth-Incoming-Port,\ncu.usbmodem1421, disk0\n")
      << QString() << QStringLiteral("cu.usbmodem1421");
  // With two new names the one listed last wins.
  QTest::newRow("macOS two new entries: the last")
      << Platform::macOS << mac << QStringLiteral("console, cu.usbmodem1, cu.usbmodem2, disk0\n") << QString()
      << QStringLiteral("cu.usbmodem2");
  // When nothing is new the previous boot port is returned unchanged.
  QTest::newRow("nothing new keeps the previous")
      << Platform::macOS << mac << mac << QStringLiteral("cu.usbmodemOld") << QStringLiteral("cu.usbmodemOld");
  // cu.b is new but is the first name of its listing, and the expected result is empty: the first
  // entry is never taken.
  QTest::newRow("first entry of the listing is not taken") << Platform::macOS << QStringLiteral("cu.a, disk0\n")
                                                           << QStringLiteral("cu.b, disk0\n") << QString() << QString();
  QTest::newRow("Linux ttyACM") << Platform::linuxOS << kLsBefore << kLsAfter << QString() << QStringLiteral("ttyACM1");
  QTest::newRow("Linux ttyUSB") << Platform::linuxOS << kLsBefore
                                << QStringLiteral("autofs, ttyACM0, ttyS0, ttyUSB0, zero\n") << QString()
                                << QStringLiteral("ttyUSB0");
  // cu.usbmodem1 is new, yet on Linux only tty names are considered, so the previous port stays.
  QTest::newRow("Linux ignores cu. entries")
      << Platform::linuxOS << kLsBefore << QStringLiteral("autofs, cu.usbmodem1, ttyACM0, ttyS0\n")
      << QStringLiteral("ttyACM7") << QStringLiteral("ttyACM7");
}

void TestFirmUpdate::bootPortFromListings() {
  QFETCH(Platform, platform);
  QFETCH(QString, before);
  QFETCH(QString, after);
  QFETCH(QString, previous);
  QFETCH(QString, bootPort);
  // Both listings are split into entries for the platform first, and then compared.
  QCOMPARE(bootPortEntry(serialEntries(before, platform), serialEntries(after, platform), previous), bootPort);
}

// Rows give the two "dfu-util -l" outputs and the path expected to have gone away between them,
// empty when none did.
void TestFirmUpdate::dfuPathThatWentAway_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::addColumn<QString>("path");
  QTest::newRow("one of two went away") << kDfuBoth << kDfuOne << QStringLiteral("1-2");
  QTest::newRow("none went away") << kDfuBoth << kDfuBoth << QString();
  // A listing that holds no DFU line gives no paths, so nothing can have gone away.
  QTest::newRow("listing failed") << QStringLiteral("No such file or directory") << QString() << QString();
  // An empty path="" is not counted as a path.
  QTest::newRow("empty path is no path") << QStringLiteral("Found DFU: path=\"\", alt=0") << QString() << QString();
  // Alternate settings list one path more than once: each remaining one cancels one.
  QTest::newRow("repeated path") << kDfuBoth + kDfuBoth.section(u'\n', 0, 0) << kDfuBoth << QStringLiteral("1-2");
}

void TestFirmUpdate::dfuPathThatWentAway() {
  QFETCH(QString, before);
  QFETCH(QString, after);
  QFETCH(QString, path);
  // dfuPaths pulls the path values out of each listing and vanishedPath compares the two lists.
  QCOMPARE(vanishedPath(dfuPaths(before), dfuPaths(after)), path);
}

// Rows pair archive bytes with a digest text and the UpdaterInstall value expected back from
// installUpdater.
void TestFirmUpdate::installUpdaterChecksArchive_data() {
  QTest::addColumn<QByteArray>("archive");
  QTest::addColumn<QByteArray>("digest");
  QTest::addColumn<UpdaterInstall>("outcome");
  const QByteArray good = zipOf(updaterEntries());
  QTest::newRow("good") << good << sha256Text(good) << UpdaterInstall::installed;
  // Only the bare hex in capitals, without "  updater.zip", is still accepted.
  QTest::newRow("digest in capitals without file name")
      << good << QCryptographicHash::hash(good, QCryptographicHash::Sha256).toHex().toUpper()
      << UpdaterInstall::installed;
  QByteArray tampered = good;
  // Flipping bit 0x20 of the middle byte changes the archive while the digest still describes the
  // good one.
  tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 0x20);
  QTest::newRow("tampered") << tampered << sha256Text(good) << UpdaterInstall::badDigest;
  // An empty digest is passed as a value here, and is refused; installUpdaterEntryByEntry passes
  // std::nullopt for a digest that was never published, and expects that archive to be installed.
  QTest::newRow("no digest") << good << QByteArray() << UpdaterInstall::badDigest;
  QTest::newRow("error page as digest") << good << QByteArray("<html>Not Found</html>") << UpdaterInstall::badDigest;
  const QByteArray escaping = zipOf(updaterEntries() << ZipEntry{QStringLiteral("../escaped"), "x"});
  // Expected to install, and the check on root afterwards shows that "../escaped" was not written
  // beside the updater folder.
  QTest::newRow("entry leaving the folder") << escaping << sha256Text(escaping) << UpdaterInstall::installed;
  const QByteArray linked = zipOf(updaterEntries() << ZipEntry{QStringLiteral("up"), "..", true});
  // A link entry is refused even though its digest matches.
  QTest::newRow("link") << linked << sha256Text(linked) << UpdaterInstall::badArchive;
  // mid(0, 2) keeps avrdude and avrdude.conf only, so dfu-util is missing.
  const QByteArray incomplete = zipOf(updaterEntries().mid(0, 2));
  QTest::newRow("dfu-util missing") << incomplete << sha256Text(incomplete) << UpdaterInstall::badArchive;
  QTest::newRow("not a zip") << QByteArray("PK garbage") << sha256Text("PK garbage") << UpdaterInstall::badArchive;
}

void TestFirmUpdate::installUpdaterChecksArchive() {
  QFETCH(QByteArray, archive);
  QFETCH(QByteArray, digest);
  QFETCH(UpdaterInstall, outcome);
  // A fresh root per row, so entries the installer wrongly writes beside the folder show up in the
  // listing of root.
  QTemporaryDir root;
  const QString folder = root.filePath(QStringLiteral("updater"));
  QVERIFY(makeFolder(folder));
  // An archive from an earlier fetch must not outlive a refused one.
  writeFile(folder + QStringLiteral("/updater.zip"), "old");
  QCOMPARE(installUpdater(archive, digest, folder), outcome);
  // Whatever the outcome, root holds only the updater folder: nothing escaped and no staging
  // folder was left beside it.
  QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
           QStringList{QStringLiteral("updater")});
  // The archive itself is kept only after a good install; a refusal also removes the old
  // "updater.zip" written above.
  QCOMPARE(QFile::exists(folder + QStringLiteral("/updater.zip")), outcome == UpdaterInstall::installed);
  if (outcome != UpdaterInstall::installed) QCOMPARE(folderEntries(folder), QStringList());
  if (outcome == UpdaterInstall::installed) {
    QVERIFY(QFileInfo(folder + QStringLiteral("/avrdude")).isExecutable());
    QVERIFY(QFileInfo(folder + QStringLiteral("/dfu-util")).isExecutable());
    QVERIFY(QFile::exists(folder + QStringLiteral("/avrdude.conf")));
  }
}

// A model name made of ".." parts must not create a folder outside firmware, and the page lists
// nothing for it.
void TestFirmUpdate::modelNameStaysInFirmwareFolder() {
  HttpServer server;
  server.makeCurrent();
  installStandIns();
  // cleanPath reduces firmware/../.. to the parent of the data folder, where "escaped" would
  // appear if the name were used as given.
  const QString outside = QDir::cleanPath(getCurrentFolder() + QStringLiteral("/firmware/../../escaped"));
  Screen screen(QStringLiteral("../../escaped"), QStringLiteral("/dev/ttyACM0"));
  QVERIFY(!QFileInfo::exists(outside));
  QCOMPARE(screen.find<QListWidget>("fileList")->count(), 0);
}

// With the tools already in place the page skips the download and lists the model's files at once;
// updating without a choice only shows a warning.
void TestFirmUpdate::presentUpdaterListsFilesAndAsksForChoice() {
  HttpServer server;
  server.makeCurrent();
  installStandIns();
  addFirmware(QStringLiteral("qv-fenmor"), {QStringLiteral("QV-Fenmor-v45.hex"), QStringLiteral("QV-Fenmor-v46.hex")});
  Screen screen(QStringLiteral("qv-fenmor"), QStringLiteral("/dev/ttyACM0"));
  QVERIFY(screen.listShown());
  QVERIFY(!screen.loading());
  auto *list = screen.find<QListWidget>("fileList");
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  // Sorted before comparing, so the check does not depend on the order in which the page fills the
  // list.
  names.sort();
  QCOMPARE(names, (QStringList{QStringLiteral("QV-Fenmor-v45.hex"), QStringLiteral("QV-Fenmor-v46.hex")}));
  // A short wait lets the window paint before the screenshot.
  QTest::qWait(20);
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("firmUpdate-files"));

  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(screen.find<QPushButton>("updateButton"), Qt::LeftButton);
  // Clicking update with no row selected gives an error message and no loading overlay.
  QCOMPARE(screen.status(), QStringLiteral("Error:Select target file."));
  QVERIFY(!screen.loading());
  QVERIFY(qvtest::runUntil([&] { return screen.status().isEmpty(); }, 7000));
  // The warning is expected to clear by itself after about five seconds: no sooner than 4900 ms
  // and before 6000 ms.
  QVERIFY2(clock.elapsed() >= 4900 && clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(server.requests(), QStringList());
  QCOMPARE(runs(), QList<QStringList>());
  QCOMPARE(screen.stack.top(), screen.page);

  // The body's back button pops the page, leaving only home.
  QTest::mouseClick(screen.find<QPushButton>("backButton"), Qt::LeftButton);
  QCOMPARE(screen.stack.top(), screen.home);
  QCOMPARE(screen.stack.depth(), 1);
}

// Rows set what the server answers for the archive and for its digest, and whether the tools end
// up installed.
void TestFirmUpdate::pageFetchesUpdater_data() {
  QTest::addColumn<QByteArray>("archive");
  QTest::addColumn<int>("archiveStatus");
  QTest::addColumn<QByteArray>("digest");
  QTest::addColumn<int>("digestStatus");
  QTest::addColumn<bool>("installed");
  const QByteArray good = zipOf(updaterEntries());
  QTest::newRow("verified archive") << good << 200 << sha256Text(good) << 200 << true;
  // The digest of other bytes: the archive is refused.
  QTest::newRow("digest not matching") << good << 200 << sha256Text(good + "x") << 200 << false;
  // A 404 for the digest counts as none published, and the archive is installed without it.
  QTest::newRow("no digest published") << good << 200 << QByteArray("missing") << 404 << true;
  QTest::newRow("archive answered with an error")
      << QByteArray("<html>oops</html>") << 500 << sha256Text(good) << 200 << false;
}

// Without tools in place the page downloads them first, showing the overlay and the downloading
// label instead of the file list.
void TestFirmUpdate::pageFetchesUpdater() {
  QFETCH(QByteArray, archive);
  QFETCH(int, archiveStatus);
  QFETCH(QByteArray, digest);
  QFETCH(int, digestStatus);
  QFETCH(bool, installed);
  HttpServer server;
  server.makeCurrent();
  server.serve(QString::fromLatin1(updaterArchivePath), archive, archiveStatus);
  server.serve(QString::fromLatin1(updaterDigestPath), digest, digestStatus);
  addFirmware(QStringLiteral("qv-fenmor"), {QStringLiteral("QV-Fenmor-v46.hex")});

  Screen screen(QStringLiteral("qv-fenmor"), QStringLiteral("/dev/ttyACM0"));
  QVERIFY(screen.page->state().updaterDownloading);
  QVERIFY(screen.loading());
  QVERIFY(screen.find<QLabel>("updaterDownloading")->isVisibleTo(screen.page));
  QVERIFY(!screen.listShown());

  // updaterDownloading turns false on both success and failure, after the retry if there was one.
  QVERIFY(qvtest::runUntil([&] { return !screen.page->state().updaterDownloading; }, 20000));
  QVERIFY(!screen.loading());
  const QString folder = updaterFolder(getCurrentFolder());
  QCOMPARE(screen.listShown(), installed);
  QCOMPARE(screen.find<QLabel>("updaterError")->isVisibleTo(screen.page), !installed);
  if (!installed)
    QCOMPARE(screen.find<QLabel>("updaterError")->text(), QStringLiteral("Could not fetch the update tool."));
  // A failure is tried once more, so the archive is asked for twice; a success asks once.
  QCOMPARE(server.count(QString::fromLatin1(updaterArchivePath)), installed ? 1 : 2);
  QCOMPARE(QFileInfo(folder + QStringLiteral("/avrdude")).isExecutable(), installed);
  QCOMPARE(QFile::exists(folder + QStringLiteral("/updater.zip")), installed);
  // The archive is asked for with q={http}.
  const QUrl asked(server.requests().first());
  QCOMPARE(asked.path(), QString::fromLatin1(updaterArchivePath));
  QCOMPARE(asked.query(QUrl::FullyDecoded), QStringLiteral("q={http}"));
  // Nothing more is fetched once the page has given up or succeeded.
  QTest::qWait(300);
  QCOMPARE(server.count(QString::fromLatin1(updaterArchivePath)), installed ? 1 : 2);
  QCOMPARE(runs(), QList<QStringList>());
}

// Rows give the model and file, the flashing program's exit code, the second DFU listing, the
// programs expected to run in order, and whether the write is reported as done.
void TestFirmUpdate::write_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("dfuAfter");
  QTest::addColumn<QStringList>("programs");
  QTest::addColumn<bool>("success");
  // The fenmor flow: list ports, reset the board with stty at 1200 baud, list again, then flash
  // with avrdude.
  const QStringList avr{QStringLiteral("ls"), QStringLiteral("stty"), QStringLiteral("ls"), QStringLiteral("avrdude")};
  // The lumir flow: list DFU devices, list again, then write with dfu-util.
  const QStringList dfu{QStringLiteral("dfu-util"), QStringLiteral("dfu-util"), QStringLiteral("dfu-util")};
  const QString hex = QStringLiteral("QV-Fenmor-v46.hex");
  QTest::newRow("fenmor, avrdude ends 0") << QStringLiteral("qv-fenmor") << hex << 0 << QString() << avr << true;
  // An exit code of 2 from avrdude still counts as a success; 1 is a failure.
  QTest::newRow("fenmor, avrdude ends 2") << QStringLiteral("qv-fenmor") << hex << 2 << QString() << avr << true;
  QTest::newRow("fenmor, avrdude ends 1") << QStringLiteral("qv-fenmor") << hex << 1 << QString() << avr << false;
  QTest::newRow("lumir") << QStringLiteral("qv-lumir") << QStringLiteral("QV-Lumir-v12.bin") << 0 << kDfuOne << dfu
                         << true;
  // With no path gone after the reset, only the two listings run and the write is reported as
  // failed.
  QTest::newRow("lumir, no path went away")
      << QStringLiteral("qv-lumir") << QStringLiteral("QV-Lumir-v12.bin") << 0 << kDfuBoth << dfu.mid(0, 2) << false;
  // A wexan board runs no program at all and the write is reported as failed.
  QTest::newRow("wexan") << QStringLiteral("qv-wexan") << QStringLiteral("QV-Wexan-v11.hex") << 0 << QString()
                         << QStringList() << false;
}

void TestFirmUpdate::write() {
  QFETCH(QString, model);
  QFETCH(QString, file);
  QFETCH(int, exitCode);
  QFETCH(QString, dfuAfter);
  QFETCH(QStringList, programs);
  QFETCH(bool, success);
  const QString port = QStringLiteral("/dev/ttyACM0");
  // The simulator places a device of the model on the port, so the lumir flow can send its reset
  // command and the fresh main screen has a board to identify.
  sim::configure(QJsonArray{sim::device(port, model, 12)});
  HttpServer server;
  server.makeCurrent();
  installStandIns();
  addFirmware(model, {file});
  writeFile(fixture(QStringLiteral("exit.code")), QByteArray::number(exitCode));
  // The first DFU listing shows both boards; the second shows what the row gives.
  writeFile(fixture(QStringLiteral("dfu-list-0")), kDfuBoth.toUtf8());
  writeFile(fixture(QStringLiteral("dfu-list-1")), dfuAfter.toUtf8());

  Screen screen(model, port);
  auto *below = new QLabel(QStringLiteral("settings"));
  // A settings page slipped in between home and the update page checks that only the update page
  // is replaced at the end.
  screen.stack.insertWidget(1, below);
  screen.choose(file);
  // The single firmware file is row 0.
  QCOMPARE(screen.page->state().selectedIndex, 0);
  qvtest::ConsoleCapture console;
  QTest::mouseClick(screen.find<QPushButton>("updateButton"), Qt::LeftButton);
  QVERIFY(screen.loading());

  const QString outcome = success ? QStringLiteral("Update completed.\nBack to home and click reload button.")
                                  : QStringLiteral("Fail to write, Please retry.");
  // The status appears when the flow ends; the overlay stays up after it, since the page is about
  // to be replaced.
  QVERIFY(qvtest::runUntil([&] { return !screen.status().isEmpty(); }, 20000));
  QElapsedTimer clock;
  clock.start();
  QCOMPARE(screen.status(), outcome);
  QVERIFY(screen.loading());
  if (success) {
    QTest::qWait(20);
    qvtest::saveScreenshot(&screen.stack, QStringLiteral("firmUpdate-written-") + model);
  }

  const QList<QStringList> ran = runs();
  QStringList names;
  for (const QStringList &run : ran) names << run.first();
  // Only the names and their order are compared here; arguments are checked per model below.
  QCOMPARE(names, programs);
  // The data folder: the documents folder followed by "/qvdesk".
  const QString data = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/qvdesk");
  // The waits between the steps, from the end of one step to the start of the next: at least as
  // long as given, and not much longer.
  const QList<RunTime> times = runTimes();
  // Each run logged its arguments and its times, so both logs hold the same number of runs.
  QCOMPARE(times.size(), ran.size());
  // The gap must be at least the given wait less 1 ms, to cover rounding between the two clocks,
  // and less than 1500 ms more. Example: a step ending at 1000.0 ms and the next starting at
  // 2999.5 ms gives 1999.5 ms, which passes for 2000.
  auto waited = [](const char *what, double from, double to, double least) {
    const double gap = to - from;
    QVERIFY2(gap >= least - 1 && gap < least + 1500, qPrintable(QStringLiteral("%1: %2 ms").arg(what).arg(gap)));
  };
  if (model == QLatin1String("qv-fenmor")) {
    QCOMPARE(ran[0].mid(1), (QStringList{QStringLiteral("-m"), QStringLiteral("/dev")}));
    // The -F form is the Linux one, as in argumentLists; the port is the page's own.
    QCOMPARE(ran[1].mid(1), (QStringList{QStringLiteral("-F"), port, QStringLiteral("1200")}));
    QCOMPARE(ran[2].mid(1), (QStringList{QStringLiteral("-m"), QStringLiteral("/dev")}));
    // avrdude writes through ttyACM1, the entry that only the after-listing holds.
    QCOMPARE(
        ran[3].mid(1),
        (QStringList{QStringLiteral("-C"), data + QStringLiteral("/updater/avrdude.conf"), QStringLiteral("-v"),
                     QStringLiteral("-patmega32u4"), QStringLiteral("-cavr109"), QStringLiteral("-P/dev/ttyACM1"),
                     QStringLiteral("-b57600"), QStringLiteral("-D"),
                     QStringLiteral("-Uflash:w:") + data + QStringLiteral("/firmware/qv-fenmor/QV-Fenmor-v46.hex:i")}));
    // The boot port found is kept in the page's state as the bare name.
    QCOMPARE(screen.page->state().bootPort, QStringLiteral("ttyACM1"));
    // 2 s from the reset to the second listing.
    waited("reset to listing", times[1].endMs, times[2].startMs, 2000);
  }
  if (model == QLatin1String("qv-lumir")) {
    // Both DFU listings are plain "-l" calls.
    QCOMPARE(ran[0].mid(1), QStringList{QStringLiteral("-l")});
    QCOMPARE(ran[1].mid(1), QStringList{QStringLiteral("-l")});
    if (success)
      QCOMPARE(ran[2].mid(1),
               (QStringList{QStringLiteral("--device"), QStringLiteral("0x2341:0x0069,:0x0369"), QStringLiteral("-D"),
                            data + QStringLiteral("/firmware/qv-lumir/QV-Lumir-v12.bin"), QStringLiteral("-p"),
                            QStringLiteral("1-2"), QStringLiteral("-a0"), QStringLiteral("-Q")}));
    // The path written to is printed on the console only when a write happens.
    QCOMPARE(console.lines().contains(QStringLiteral("1-2")), success);
    // Before the second listing the page sends "sreset;" to the board over its serial port, and
    // sends it once.
    QCOMPARE(sim::commands(port), QStringList{QStringLiteral("sreset;")});
    // 1 s from the first listing to "sreset;", 500 ms after it before the port closes, and 3 s
    // from the second listing to the write.
    const QList<sim::Session> sessions = sim::log(port);
    // The port is opened once, in write mode, for the reset.
    QCOMPARE(sessions.size(), 1);
    const sim::Session &reset = sessions.first();
    QCOMPARE(reset.mode, QStringLiteral("w"));
    waited("first listing to reset", times[0].endMs, reset.writes.first().ms, 1000);
    waited("reset to close", reset.writes.first().ms, reset.closeMs, 500);
    // The second listing starts only after the port used for the reset has closed.
    QVERIFY(times[1].startMs >= reset.closeMs);
    if (success) waited("second listing to write", times[1].endMs, times[2].startMs, 3000);
  } else {
    QCOMPARE(sim::commands(port), QStringList());
  }

  // A fresh main screen takes the page's place; the pages below stay.
  QVERIFY(qvtest::runUntil([&] { return qobject_cast<ExampleApp *>(screen.stack.top()) != nullptr; }, 5000));
  // Measured from the moment the status showed: the message stays on screen for at least about
  // three seconds first.
  QVERIFY2(clock.elapsed() >= 2900, qPrintable(QString::number(clock.elapsed())));
  // Depth 3: home, the inserted settings page, and the fresh main screen.
  QCOMPARE(screen.stack.depth(), 3);
  QCOMPARE(screen.stack.widget(0), screen.home);
  QCOMPARE(screen.stack.widget(1), below);
  // It identifies the device anew (and is done with the port before the next case).
  auto *fresh = static_cast<ExampleApp *>(screen.stack.top());
  // The new screen holds one card, for the simulated device, and it identifies that device anew;
  // this also frees the port before the next row.
  QVERIFY(qvtest::runUntil(
      [&] {
        const QList<DeviceCheck *> cards = fresh->cards();
        return cards.size() == 1 && cards.first()->identified();
      },
      15000));
  QCOMPARE(fresh->cards().first()->state().modelName, model);
}

// Rows close the page either while a write runs or while the tool is still downloading.
void TestFirmUpdate::pageClosedMidway_data() {
  QTest::addColumn<bool>("duringWrite");
  QTest::newRow("during a write") << true;
  QTest::newRow("during the updater download") << false;
}

void TestFirmUpdate::pageClosedMidway() {
  QFETCH(bool, duringWrite);
  const QString port = QStringLiteral("/dev/ttyACM0");
  sim::configure(QJsonArray{sim::device(port, QStringLiteral("qv-fenmor"), 45)});
  HttpServer server;
  server.makeCurrent();
  // The archive request never gets an answer, so without tools in place the download runs until
  // the page is closed.
  server.hang(QString::fromLatin1(updaterArchivePath));
  // With the tools already installed there is no download, and the write can start at once.
  if (duringWrite) installStandIns();
  addFirmware(QStringLiteral("qv-fenmor"), {QStringLiteral("QV-Fenmor-v46.hex")});

  Screen screen(QStringLiteral("qv-fenmor"), port);
  QPointer<FirmUpdate> page(screen.page);
  if (duringWrite) {
    screen.choose(QStringLiteral("QV-Fenmor-v46.hex"));
    QTest::mouseClick(screen.find<QPushButton>("updateButton"), Qt::LeftButton);
    // Closed while the board resets: the stty run is done, avrdude is yet to come.
    QVERIFY(qvtest::runUntil([&] { return runs().size() == 2; }, 5000));
  }
  QVERIFY(screen.loading());
  if (!duringWrite) {
    QTest::qWait(50);
    // isVisible, not isVisibleTo: the label must really be showing for the screenshot.
    QVERIFY(screen.find<QLabel>("updaterDownloading")->isVisible());
    qvtest::saveScreenshot(&screen.stack, QStringLiteral("firmUpdate-downloading"));
  }
  // The overlay covers the body, not the title bar's back control.
  QTest::mouseClick(screen.find<QToolButton>("backButton"), Qt::LeftButton);
  QCOMPARE(screen.stack.top(), screen.home);
  // The page is destroyed within two seconds of being popped; QPointer turns null when that
  // happens.
  QVERIFY(qvtest::runUntil([&] { return page.isNull(); }, 2000));

  if (duringWrite) {
    // The write goes on to its end without the page, and nothing takes the page's place.
    QVERIFY(qvtest::runUntil([&] { return runs().size() == 4; }, 5000));
    QCOMPARE(runs().last().first(), QStringLiteral("avrdude"));
  }
  // Past the download's time limit, or past the wait before the main screen would come.
  QTest::qWait(duringWrite ? 3500 : 7000);
  QCOMPARE(screen.stack.depth(), 1);
  QCOMPARE(screen.stack.top(), screen.home);
  QVERIFY(screen.stack.findChildren<ExampleApp *>().isEmpty());
}

namespace {

// A ZIP archive written byte by byte: entries made on Unix with the given modes, stored or packed by
// the test, and an end record that may claim more entries than there are.
struct RawEntry {
  // Raw bytes, so names the ZIP builders would reject or change can be written.
  QByteArray name;
  QByteArray data;
  // A Unix mode with its file type bits; 0100644 is a regular file with mode 644.
  quint32 mode = 0100644;
  // The ZIP compression method and the data as it packs it; stored (0) holds the data itself.
  quint32 method = 0;
  QByteArray packed{};
};

// Writes local headers with their data, then the central listing, then the end record; claimed
// goes into both entry counts of the end record, so a value above the number of entries makes the
// listing look cut short.
QByteArray rawZip(const QList<RawEntry> &entries, int claimed) {
  // ZIP numbers are little-endian: the low byte is written first.
  auto le16 = [](QByteArray &out, quint32 v) { out.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
  auto le32 = [&](QByteArray &out, quint32 v) {
    le16(out, v & 0xffff);
    le16(out, v >> 16);
  };
  QByteArray local, central;
  for (const RawEntry &e : entries) {
    // The CRC is always taken over the unpacked data, whatever the method.
    const quint32 crc = QuaCrc32().calculate(e.data);
    // For method 0 the data is stored as it is; any other method uses the bytes the caller packed.
    const QByteArray &packed = e.method == 0 ? e.data : e.packed;
    // The version needed to extract: 1.0 for stored data, 2.0 for deflate, 4.6 for bzip2.
    const quint32 version = e.method == 0 ? 10u : e.method == 12 ? 46u : 20u;
    // Where this entry's local header starts, recorded in its listing record so a reader can find
    // it.
    const quint32 offset = quint32(local.size());
    // The local header signature, then version needed, flags, method, time and date.
    le32(local, 0x04034b50);
    for (quint32 v : {version, 0u, e.method, 0u, 0x21u}) le16(local, v);  // version, flags, method, time, date
    le32(local, crc);
    le32(local, quint32(packed.size()));
    le32(local, quint32(e.data.size()));
    le16(local, quint32(e.name.size()));
    // No extra field, so the name is followed directly by the data.
    le16(local, 0);
    local += e.name + packed;
    le32(central, 0x02014b50);
    // Version made by: the high byte 3 marks Unix, which tells readers to take the mode from the
    // top of the external attributes.
    for (quint32 v : {(3u << 8) | 20u, version, 0u, e.method, 0u, 0x21u}) le16(central, v);  // made on Unix
    le32(central, crc);
    le32(central, quint32(packed.size()));
    le32(central, quint32(e.data.size()));
    // Name length, then empty extra, comment, start disk and internal attributes.
    for (quint32 v : {quint32(e.name.size()), 0u, 0u, 0u, 0u}) le16(central, v);
    // The mode goes into the upper 16 bits of the external attributes, as on Unix.
    le32(central, e.mode << 16);
    le32(central, offset);
    central += e.name;
  }
  QByteArray end;
  le32(end, 0x06054b50);
  // Both disk numbers are 0, followed by the entries on this disk and the entries in all, both set
  // to the claimed count.
  for (quint32 v : {0u, 0u, quint32(claimed), quint32(claimed)}) le16(end, v);
  le32(end, quint32(central.size()));
  // The listing starts right after the last entry's data, at the size of all local parts.
  le32(end, quint32(local.size()));
  le16(end, 0);
  return local + central + end;
}

// A link "up" to the folder, a file "up/name" after it, then the updater's three files.
QList<RawEntry> linkThenEntryThroughIt(const QString &linkTarget) {
  // Mode 0120777 makes "up" a link whose target is the outside folder; "up/name" would land in
  // that folder if the link were followed.
  return {{"up", linkTarget.toUtf8(), 0120777},
          {"up/name", "written through the link"},
          {"avrdude", "#!/bin/sh\n"},
          {"avrdude.conf", "# avrdude configuration\n"},
          {"dfu-util", "#!/bin/sh\n"}};
}

// Every link under the folder.
QStringList linksUnder(const QString &folder) {
  // Walks the whole tree, hidden and system entries included, and returns the path of each
  // symbolic link found.
  QStringList links;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (QFileInfo(path).isSymLink()) links << path;
  }
  return links;
}

// "ls -m /dev" on the build machine with a HID device, a board (ttyACM0) and a USB serial adapter
// (ttyUSB0) connected, before and after the board's boot loader appeared as ttyACM1: ttyUSB0 moves
// from the end of a line to the start of the next.
const QString kLsRealBefore = QStringLiteral(
    "btrfs-control, console, cpu, cpu_dma_latency, fd, full, fuse, hidraw0, hwrng,\n"
    "input, kmsg, loop-control, loop0, loop1, loop2, loop3, loop4, loop5, loop6,\n"
    "loop7, net, null, ptmx, pts, random, shm, stderr, stdin, stdout, tty, tty0,\n"
    "tty1, tty10, tty11, tty12, tty13, tty14, tty15, tty16, tty17, tty18, tty19,\n"
    "tty2, tty20, tty21, tty22, tty23, tty24, tty25, tty26, tty27, tty28, tty29,\n"
    "tty3, tty30, tty31, tty32, tty33, tty34, tty35, tty36, tty37, tty38, tty39,\n"
    "tty4, tty40, tty41, tty42, tty43, tty44, tty45, tty46, tty47, tty48, tty49,\n"
    "tty5, tty50, tty51, tty52, tty53, tty54, tty55, tty56, tty57, tty58, tty59,\n"
    "tty6, tty60, tty61, tty62, tty63, tty7, tty8, tty9, ttyACM0, ttyS0, ttyUSB0,\n"
    "urandom, userfaultfd, vcs, vcs1, vcsa, vcsa1, vcsu, vcsu1, vda, vga_arbiter,\n"
    "vsock, zero, zram0\n");
const QString kLsRealAfter = QStringLiteral(
    "btrfs-control, console, cpu, cpu_dma_latency, fd, full, fuse, hidraw0, hwrng,\n"
    "input, kmsg, loop-control, loop0, loop1, loop2, loop3, loop4, loop5, loop6,\n"
    "loop7, net, null, ptmx, pts, random, shm, stderr, stdin, stdout, tty, tty0,\n"
    "tty1, tty10, tty11, tty12, tty13, tty14, tty15, tty16, tty17, tty18, tty19,\n"
    "tty2, tty20, tty21, tty22, tty23, tty24, tty25, tty26, tty27, tty28, tty29,\n"
    "tty3, tty30, tty31, tty32, tty33, tty34, tty35, tty36, tty37, tty38, tty39,\n"
    "tty4, tty40, tty41, tty42, tty43, tty44, tty45, tty46, tty47, tty48, tty49,\n"
    "tty5, tty50, tty51, tty52, tty53, tty54, tty55, tty56, tty57, tty58, tty59,\n"
    "tty6, tty60, tty61, tty62, tty63, tty7, tty8, tty9, ttyACM0, ttyACM1, ttyS0,\n"
    "ttyUSB0, urandom, userfaultfd, vcs, vcs1, vcsa, vcsa1, vcsu, vcsu1, vda,\n"
    "vga_arbiter, vsock, zero, zram0\n");

}  // namespace

// Rows give raw archives, whether a digest is published for them, whether an old link to the
// outside waits in the folder, and the expected outcome.
void TestFirmUpdate::installUpdaterEntryByEntry_data() {
  QTest::addColumn<QByteArray>("archive");
  QTest::addColumn<bool>("digestPublished");
  QTest::addColumn<bool>("staleLink");
  QTest::addColumn<UpdaterInstall>("outcome");
  const QString outside = fixture(QStringLiteral("outside"));
  const QList<RawEntry> linked = linkThenEntryThroughIt(outside);
  // mid(2) drops the link and the entry through it, leaving the three updater files.
  const QList<RawEntry> plain = linked.mid(2);
  QTest::newRow("written byte by byte") << rawZip(plain, 3) << true << false << UpdaterInstall::installed;
  QTest::newRow("no digest published") << zipOf(updaterEntries()) << false << false << UpdaterInstall::installed;
  // Six claimed for five entries: the link and the short listing together are refused.
  QTest::newRow("link, entry through it, listing cut short")
      << rawZip(linked, 6) << true << false << UpdaterInstall::badArchive;
  // The count is right, but the link alone is refused.
  QTest::newRow("link, entry through it") << rawZip(linked, 5) << true << false << UpdaterInstall::badArchive;
  // A plain archive that claims one more entry than it holds is refused.
  QTest::newRow("listing cut short") << rawZip(plain, 4) << true << false << UpdaterInstall::badArchive;
  // Mode 0010644 is a named pipe; any entry that is neither a file nor a folder is refused.
  QTest::newRow("named pipe") << rawZip(plain + QList<RawEntry>{{"pipe", "", 0010644}}, 4) << true << false
                              << UpdaterInstall::badArchive;
  // The folder already holds "up" linking outside; the install must write "up/name" inside the
  // folder and not through that link.
  QTest::newRow("link left in the folder earlier")
      << rawZip(plain + QList<RawEntry>{{"up/name", "through an old link"}}, 4) << true << true
      << UpdaterInstall::installed;
}

void TestFirmUpdate::installUpdaterEntryByEntry() {
  QFETCH(QByteArray, archive);
  QFETCH(bool, digestPublished);
  QFETCH(bool, staleLink);
  QFETCH(UpdaterInstall, outcome);
  QTemporaryDir root;
  const QString folder = root.filePath(QStringLiteral("updater"));
  QVERIFY(makeFolder(folder));
  const QString outside = fixture(QStringLiteral("outside"));
  // The outside folder is emptied for each row, so a file found there can only come from this
  // install.
  QDir(outside).removeRecursively();
  QVERIFY(makeFolder(outside));
  if (staleLink) QVERIFY(QFile::link(outside, folder + QStringLiteral("/up")));
  // std::nullopt stands for no digest published at all, as opposed to an empty answer.
  const std::optional<QByteArray> digest =
      digestPublished ? std::optional<QByteArray>(sha256Text(archive)) : std::nullopt;

  QCOMPARE(installUpdater(archive, digest, folder), outcome);
  // Nothing went through a link, none is left, and nothing was staged beside the folder.
  QCOMPARE(folderEntries(outside), QStringList());
  QCOMPARE(linksUnder(root.path()), QStringList());
  QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList{QStringLiteral("updater")});
  if (outcome != UpdaterInstall::installed) {
    QCOMPARE(folderEntries(folder), QStringList());
    return;
  }
  QVERIFY(QFileInfo(folder + QStringLiteral("/avrdude")).isExecutable());
  QVERIFY(QFileInfo(folder + QStringLiteral("/dfu-util")).isExecutable());
  QVERIFY(QFileInfo(folder + QStringLiteral("/avrdude.conf")).isFile());
  QVERIFY(QFile::exists(folder + QStringLiteral("/updater.zip")));
  // With the old link gone, "up" is now a real folder inside updater that holds the file.
  if (staleLink) QVERIFY(QFileInfo(folder + QStringLiteral("/up/name")).isFile());
}

// Rows name an address and whether the tool may be fetched from it: HTTPS anywhere, or plain HTTP
// only to this computer.
void TestFirmUpdate::updaterSource_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<bool>("allowed");
  QTest::newRow("maker's server over https")
      << QStringLiteral("https://www.qv-works.com/product/updater/updater.zip") << true;
  QTest::newRow("maker's server over http")
      << QStringLiteral("http://www.qv-works.com/product/updater/updater.zip") << false;
  QTest::newRow("other address over http") << QStringLiteral("http://192.0.2.1:8080/updater.zip") << false;
  // Every 127.x.y.z address is loopback and allowed over plain HTTP.
  QTest::newRow("127.0.0.1 over http") << QStringLiteral("http://127.0.0.1:8080/updater.zip") << true;
  QTest::newRow("127.1.2.3 over http") << QStringLiteral("http://127.1.2.3/updater.zip") << true;
  QTest::newRow("::1 over http") << QStringLiteral("http://[::1]:8080/updater.zip") << true;
  QTest::newRow("localhost over http") << QStringLiteral("http://localhost:8080/updater.zip") << true;
  // Other schemes are refused even on loopback.
  QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/updater.zip") << false;
}

void TestFirmUpdate::updaterSource() {
  QFETCH(QString, address);
  QFETCH(bool, allowed);
  QCOMPARE(updaterSourceAllowed(QUrl(address)), allowed);
}

// The address comes from QVDESK_SERVER, with the archive's path appended to it; the scope guard
// clears the variable even when a check fails.
void TestFirmUpdate::updaterFromPlainHttpElsewhereIsRefused() {
  // Nothing listens there, and nothing is asked: the address alone refuses the archive.
  qputenv("QVDESK_SERVER", "http://192.0.2.1:9");
  auto unset = qScopeGuard([] { qunsetenv("QVDESK_SERVER"); });
  qvtest::ConsoleCapture console;
  QElapsedTimer clock;
  clock.start();
  Screen screen(QStringLiteral("qv-fenmor"), QStringLiteral("/dev/ttyACM0"));
  QVERIFY(qvtest::runUntil([&] { return !screen.page->state().updaterDownloading; }, 5000));
  // Refused within one second: no connection is even attempted, so no connect timeout is waited
  // out.
  QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
  // Two lines for the two attempts, each naming the full refused address.
  QCOMPARE(console.count(QStringLiteral("error: the update tool is fetched only over HTTPS or from this computer, "
                                        "not from http://192.0.2.1:9/product/updater/updater.zip")),
           2);
  QVERIFY(!screen.loading());
  QCOMPARE(screen.find<QLabel>("updaterError")->text(), QStringLiteral("Could not fetch the update tool."));
  // Nothing is written to the updater folder.
  QCOMPARE(folderEntries(updaterFolder(getCurrentFolder())), QStringList());
}

void TestFirmUpdate::updaterRedirectsObeySourceRule_data() {
  // Where the server sends the archive and its digest: empty for "served here", "{remote}" for the
  // port of a second server, "{here}" for the first one's.
  QTest::addColumn<QString>("archiveTo");
  QTest::addColumn<QString>("digestTo");
  QTest::addColumn<bool>("installed");
  // The address named by the console when a hop is refused.
  QTest::addColumn<QString>("refused");
  // How often the archive path is asked for, counting both attempts.
  QTest::addColumn<int>("archiveAsked");
  // 0.0.0.0 is no loopback address, yet a connection to it reaches this computer's listeners on
  // 127.0.0.1: the second server stands for another computer without a packet leaving loopback.
  QTest::newRow("archive sent off loopback")
      << QStringLiteral("http://0.0.0.0:{remote}/remote/updater.zip?q=%7Bhttp%7D") << QString() << false
      << QStringLiteral("http://0.0.0.0:{remote}/remote/updater.zip") << 2;
  // Refusing the digest's hop must not be read as "no digest published", which would let the
  // archive in unchecked.
  QTest::newRow("digest sent off loopback, where it answers 404")
      << QString() << QStringLiteral("http://0.0.0.0:{remote}/remote/updater.zip.sha256") << false
      << QStringLiteral("http://0.0.0.0:{remote}/remote/updater.zip.sha256") << 2;
  // The first hop stays on loopback and the second leaves it: each hop is checked, not only the
  // first.
  QTest::newRow("archive sent off loopback on its second hop")
      << QStringLiteral("/mirror/away") << QString() << false
      << QStringLiteral("http://0.0.0.0:{remote}/remote/updater.zip") << 2;
  // /mirror/hop sends on to /mirror/updater.zip, both on loopback: allowed, and asked once.
  QTest::newRow("archive through two hops on loopback")
      << QStringLiteral("/mirror/hop") << QString() << true << QString() << 1;
  // A digest moved within loopback is followed and checked.
  QTest::newRow("digest sent to another loopback path")
      << QString() << QStringLiteral("http://127.0.0.1:{here}/mirror/updater.zip.sha256") << true << QString() << 1;
  // 1 request and 50 redirects, twice.
  QTest::newRow("archive sent round in a loop") << QStringLiteral("http://127.0.0.1:{here}/product/updater/updater.zip")
                                                << QString() << false << QString() << 102;
}

void TestFirmUpdate::updaterRedirectsObeySourceRule() {
  QFETCH(QString, archiveTo);
  QFETCH(QString, digestTo);
  QFETCH(bool, installed);
  QFETCH(QString, refused);
  QFETCH(int, archiveAsked);
  HttpServer server;
  server.makeCurrent();
  HttpServer remote;
  // Fills the placeholders with the two servers' real ports, which are only known once the servers
  // run.
  auto placed = [&](QString address) {
    return address.replace(QLatin1String("{remote}"), QString::number(QUrl(remote.base()).port()))
        .replace(QLatin1String("{here}"), QString::number(QUrl(server.base()).port()));
  };
  // Serves the body as given, or, when a destination is given, a 302 with a Location header
  // pointing there.
  auto serve = [&](const QString &path, const QByteArray &body, const QString &to) {
    HttpServer::Route route;
    route.body = body;
    if (!to.isEmpty()) {
      route.status = 302;
      route.body = "moved";
      route.headers = {"Location: " + placed(to).toUtf8()};
    }
    server.serve(path, route);
  };
  const QByteArray archive = zipOf(updaterEntries());
  // The archive is there to be taken: only the rule keeps it out.
  remote.serve(QStringLiteral("/remote/updater.zip"), archive);
  serve(QStringLiteral("/mirror/updater.zip"), archive, QString());
  serve(QStringLiteral("/mirror/updater.zip.sha256"), sha256Text(archive), QString());
  serve(QStringLiteral("/mirror/hop"), QByteArray(), QStringLiteral("http://127.0.0.1:{here}/mirror/updater.zip"));
  serve(QStringLiteral("/mirror/away"), QByteArray(), QStringLiteral("http://0.0.0.0:{remote}/remote/updater.zip"));
  serve(QString::fromLatin1(updaterArchivePath), archive, archiveTo);
  serve(QString::fromLatin1(updaterDigestPath), sha256Text(archive), digestTo);
  qvtest::ConsoleCapture console;

  Screen screen(QStringLiteral("qv-fenmor"), QStringLiteral("/dev/ttyACM0"));
  QVERIFY(qvtest::runUntil([&] { return !screen.page->state().updaterDownloading; }, 20000));
  // The remote server never gets a request: a refused hop is not followed even once.
  QCOMPARE(remote.requests(), QStringList());
  QCOMPARE(screen.listShown(), installed);
  QCOMPARE(QFileInfo(updaterFolder(getCurrentFolder()) + QStringLiteral("/avrdude")).isExecutable(), installed);
  // The page tries once more after a failure.
  QCOMPARE(server.count(QString::fromLatin1(updaterArchivePath)), archiveAsked);
  // Counts every source-rule line, with or without an address after it.
  QCOMPARE(console.count(QStringLiteral("error: the update tool is fetched only over HTTPS or from this computer")),
           refused.isEmpty() ? 0 : 2);
  if (!refused.isEmpty())
    QCOMPARE(console.count(QStringLiteral("error: the update tool is fetched only over HTTPS or from this computer, "
                                          "not from ") +
                           placed(refused)),
             2);
  QCOMPARE(console.count(QStringLiteral("no digest published")), 0);
  if (installed) {
    // Followed to the end: the archive and its digest from where they were sent.
    QCOMPARE(server.count(QStringLiteral("/mirror/updater.zip")), archiveTo.isEmpty() ? 0 : 1);
    QCOMPARE(server.count(QStringLiteral("/mirror/updater.zip.sha256")), digestTo.isEmpty() ? 0 : 1);
    return;
  }
  QCOMPARE(screen.find<QLabel>("updaterError")->text(), QStringLiteral("Could not fetch the update tool."));
  QCOMPARE(folderEntries(updaterFolder(getCurrentFolder())), QStringList());
}

// Rows set the archive and digest answers and their Content-Encoding headers; each digest matches
// the bytes actually sent.
void TestFirmUpdate::updaterEncodedAnswerIsRefused_data() {
  QTest::addColumn<QByteArray>("archive");
  QTest::addColumn<QByteArray>("archiveEncoding");
  QTest::addColumn<int>("digestStatus");
  QTest::addColumn<QByteArray>("digest");
  QTest::addColumn<QByteArray>("digestEncoding");
  QTest::addColumn<bool>("installed");
  QTest::addColumn<int>("digestsAsked");
  const QByteArray zip = zipOf(updaterEntries());
  const QByteArray gzipZip = gzipped(zip);
  // Each digest matches the bytes sent: only the encoding refuses them.
  QTest::newRow("archive as gzip bytes") << gzipZip << QByteArray("gzip") << 200 << sha256Text(gzipZip) << QByteArray()
                                         << false << 0;
  // A plain ZIP labelled gzip is refused on the header alone.
  QTest::newRow("zip announced as gzip") << zip << QByteArray("gzip") << 200 << sha256Text(zip) << QByteArray() << false
                                         << 0;
  // A 404 for the digest counts as none published only when it is not encoded; encoded as gzip it
  // is refused, and both attempts fail.
  QTest::newRow("digest's 404 page as gzip bytes")
      << zip << QByteArray() << 404 << gzipped("<html>Not Found</html>") << QByteArray("gzip") << false << 2;
  // "identity" in any letter case means no encoding and is accepted.
  QTest::newRow("identity, in either case")
      << zip << QByteArray("identity") << 200 << sha256Text(zip) << QByteArray("Identity") << true << 1;
}

void TestFirmUpdate::updaterEncodedAnswerIsRefused() {
  QFETCH(QByteArray, archive);
  QFETCH(QByteArray, archiveEncoding);
  QFETCH(int, digestStatus);
  QFETCH(QByteArray, digest);
  QFETCH(QByteArray, digestEncoding);
  QFETCH(bool, installed);
  QFETCH(int, digestsAsked);
  HttpServer server;
  server.makeCurrent();
  auto serve = [&](const char *path, int status, const QByteArray &body, const QByteArray &encoding) {
    HttpServer::Route route;
    route.status = status;
    route.body = body;
    // No header is sent when the encoding is empty.
    if (!encoding.isEmpty()) route.headers = {"Content-Encoding: " + encoding};
    server.serve(QString::fromLatin1(path), route);
  };
  serve(updaterArchivePath, 200, archive, archiveEncoding);
  serve(updaterDigestPath, digestStatus, digest, digestEncoding);
  qvtest::ConsoleCapture console;

  Screen screen(QStringLiteral("qv-fenmor"), QStringLiteral("/dev/ttyACM0"));
  QVERIFY(qvtest::runUntil([&] { return !screen.page->state().updaterDownloading; }, 20000));
  QCOMPARE(screen.listShown(), installed);
  QCOMPARE(QFileInfo(updaterFolder(getCurrentFolder()) + QStringLiteral("/avrdude")).isExecutable(), installed);
  QCOMPARE(server.count(QString::fromLatin1(updaterArchivePath)), installed ? 1 : 2);
  QCOMPARE(server.count(QString::fromLatin1(updaterDigestPath)), digestsAsked);
  // Two refusal lines for two attempts, or none when installed.
  QCOMPARE(console.count(QStringLiteral("error: answer encoded as gzip, not taken")), installed ? 0 : 2);
  QCOMPARE(console.count(QStringLiteral("no digest published")), 0);
  if (!installed) QCOMPARE(folderEntries(updaterFolder(getCurrentFolder())), QStringList());
}

// Without a published digest the tool still installs, and a full fenmor write runs with it.
void TestFirmUpdate::updaterWithoutDigestInstallsAndWrites() {
  // The maker's server publishes the archive and no digest. No device is listed: the fresh main
  // screen after the write has nothing to identify.
  const QString port = QStringLiteral("/dev/ttyACM0");
  sim::configure(QJsonArray{});
  HttpServer server;
  server.makeCurrent();
  server.serve(QString::fromLatin1(updaterArchivePath), zipOf(updaterEntries()));
  addFirmware(QStringLiteral("qv-fenmor"), {QStringLiteral("QV-Fenmor-v46.hex")});
  Screen screen(QStringLiteral("qv-fenmor"), port);
  QVERIFY(qvtest::runUntil([&] { return screen.listShown(); }, 10000));
  QCOMPARE(server.count(QString::fromLatin1(updaterArchivePath)), 1);
  // The digest is asked for once even though it is missing; the server has no route for it.
  QCOMPARE(server.count(QString::fromLatin1(updaterDigestPath)), 1);

  screen.choose(QStringLiteral("QV-Fenmor-v46.hex"));
  QTest::mouseClick(screen.find<QPushButton>("updateButton"), Qt::LeftButton);
  QVERIFY(qvtest::runUntil([&] { return !screen.status().isEmpty(); }, 10000));
  QCOMPARE(screen.status(), QStringLiteral("Update completed.\nBack to home and click reload button."));
  const QList<QStringList> ran = runs();
  QCOMPARE(ran.size(), 4);
  QCOMPARE(ran[3].first(), QStringLiteral("avrdude"));
  // The fourth run's arguments equal the library's own list for the data folder and ttyACM1.
  QCOMPARE(ran[3].mid(1), avrdudeArguments(getCurrentFolder(), QStringLiteral("qv-fenmor"),
                                           QStringLiteral("QV-Fenmor-v46.hex"), QStringLiteral("ttyACM1")));
  QVERIFY(qvtest::runUntil([&] { return qobject_cast<ExampleApp *>(screen.stack.top()) != nullptr; }, 5000));
}

// A download outlives its page: a page opened while it runs joins it instead of starting another.
void TestFirmUpdate::reopenedPageWaitsForRunningDownload() {
  HttpServer server;
  server.makeCurrent();
  HttpServer::Route slow;
  slow.body = zipOf(updaterEntries());
  // The answer's body comes 1.5 s late, so the first page can be closed while the download runs.
  slow.bodyDelayMs = 1500;
  server.serve(QString::fromLatin1(updaterArchivePath), slow);
  server.serve(QString::fromLatin1(updaterDigestPath), sha256Text(slow.body));

  Screen screen(QStringLiteral("qv-fenmor"), QStringLiteral("/dev/ttyACM0"));
  QPointer<FirmUpdate> first(screen.page);
  // The archive request has arrived before the page is closed.
  QVERIFY(qvtest::runUntil([&] { return server.count(QString::fromLatin1(updaterArchivePath)) == 1; }, 3000));
  QTest::mouseClick(screen.find<QToolButton>("backButton"), Qt::LeftButton);
  QVERIFY(qvtest::runUntil([&] { return first.isNull(); }, 2000));

  // Opened again while the first download still runs: it waits for that one.
  auto *again = new FirmUpdate(QStringLiteral("/dev/ttyACM0"), QStringLiteral("qv-fenmor"));
  screen.stack.push(again);
  QVERIFY(again->findChild<QLabel *>(QStringLiteral("updaterDownloading"))->isVisibleTo(again));
  QVERIFY(again->findChild<OverlayLoading *>()->isLoading());
  QVERIFY(qvtest::runUntil([&] { return again->findChild<QListWidget *>()->isVisibleTo(again); }, 10000));
  QVERIFY(!again->findChild<OverlayLoading *>()->isLoading());
  // One request each in all: the second page made none of its own.
  QCOMPARE(server.count(QString::fromLatin1(updaterArchivePath)), 1);
  QCOMPARE(server.count(QString::fromLatin1(updaterDigestPath)), 1);
  QVERIFY(QFileInfo(updaterFolder(getCurrentFolder()) + QStringLiteral("/avrdude")).isExecutable());
}

// The same link-and-short-listing archive as in installUpdaterEntryByEntry, this time through the
// page's download.
void TestFirmUpdate::archiveWithLinkAndCutListingIsRefused() {
  HttpServer server;
  server.makeCurrent();
  const QString outside = fixture(QStringLiteral("outside"));
  QDir(outside).removeRecursively();
  QVERIFY(makeFolder(outside));
  // The end record claims one entry more than the archive holds.
  const QByteArray archive = rawZip(linkThenEntryThroughIt(outside), 6);
  server.serve(QString::fromLatin1(updaterArchivePath), archive);
  server.serve(QString::fromLatin1(updaterDigestPath), sha256Text(archive));

  Screen screen(QStringLiteral("qv-fenmor"), QStringLiteral("/dev/ttyACM0"));
  QVERIFY(qvtest::runUntil([&] { return !screen.page->state().updaterDownloading; }, 10000));
  QCOMPARE(screen.find<QLabel>("updaterError")->text(), QStringLiteral("Could not fetch the update tool."));
  QVERIFY(!screen.loading());
  // Refused, then tried once more, and refused again.
  QCOMPARE(server.count(QString::fromLatin1(updaterArchivePath)), 2);
  QCOMPARE(folderEntries(outside), QStringList());
  QCOMPARE(linksUnder(getCurrentFolder()), QStringList());
  QCOMPARE(folderEntries(updaterFolder(getCurrentFolder())), QStringList());
  // The data folder holds only firmware and updater, hidden entries included: no staging folder is
  // left.
  QCOMPARE(QDir(getCurrentFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           (QStringList{QStringLiteral("firmware"), QStringLiteral("updater")}));
}

// Long real listings wrap at different names before and after, so an entry that moves across a
// line break must not look new.
void TestFirmUpdate::bootPortFromWrappedListing_data() {
  QTest::addColumn<Platform>("platform");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::addColumn<QString>("bootPort");
  QTest::newRow("Linux") << Platform::linuxOS << kLsRealBefore << kLsRealAfter << QStringLiteral("ttyACM1");
  // cu.usbserial-10 moves to the next line after the reset; only cu.usbmodem14201 is new.
  QTest::newRow("macOS") << Platform::macOS
                         << QStringLiteral(
                                "console, cu.Bluetooth-Incoming-Port, cu.usbmodem14101, cu.usbserial-10,\n"
                                "disk0\n")
                         << QStringLiteral(
                                "console, cu.Bluetooth-Incoming-Port, cu.usbmodem14101, cu.usbmodem14201,\n"
                                "cu.usbserial-10, disk0\n")
                         << QStringLiteral("cu.usbmodem14201");
}

void TestFirmUpdate::bootPortFromWrappedListing() {
  QFETCH(Platform, platform);
  QFETCH(QString, before);
  QFETCH(QString, after);
  QFETCH(QString, bootPort);
  QCOMPARE(bootPortEntry(serialEntries(before, platform), serialEntries(after, platform), QString()), bootPort);
}

// Rows give the listing after the reset, the -P argument avrdude is expected to get, and how many
// warning lines the console should show.
void TestFirmUpdate::bootPortOnLinux_data() {
  QTest::addColumn<QString>("after");
  QTest::addColumn<QString>("portArgument");
  QTest::addColumn<int>("consoleLines");
  // No new entry: the write falls back to the page's own port and says so on the console once.
  QTest::newRow("no new entry: the page's own port") << kLsRealBefore << QStringLiteral("-P/dev/ttyACM0") << 1;
  QTest::newRow("wrapped listing: the new entry") << kLsRealAfter << QStringLiteral("-P/dev/ttyACM1") << 0;
}

void TestFirmUpdate::bootPortOnLinux() {
  QFETCH(QString, after);
  QFETCH(QString, portArgument);
  QFETCH(int, consoleLines);
  const QString port = QStringLiteral("/dev/ttyACM0");
  sim::configure(QJsonArray{});
  HttpServer server;
  server.makeCurrent();
  installStandIns();
  addFirmware(QStringLiteral("qv-fenmor"), {QStringLiteral("QV-Fenmor-v46.hex")});
  // The real listings replace the default ones for this test only.
  writeFile(fixture(QStringLiteral("ls-before")), kLsRealBefore.toUtf8());
  writeFile(fixture(QStringLiteral("ls-after")), after.toUtf8());
  // Puts the default listings back even if a check fails, since other tests rely on ttyACM1
  // appearing.
  auto listings = qScopeGuard([this] {
    writeFile(fixture(QStringLiteral("ls-before")), kLsBefore.toUtf8());
    writeFile(fixture(QStringLiteral("ls-after")), kLsAfter.toUtf8());
  });

  Screen screen(QStringLiteral("qv-fenmor"), port);
  screen.choose(QStringLiteral("QV-Fenmor-v46.hex"));
  qvtest::ConsoleCapture console;
  QTest::mouseClick(screen.find<QPushButton>("updateButton"), Qt::LeftButton);
  QVERIFY(qvtest::runUntil([&] { return !screen.status().isEmpty(); }, 10000));
  const QList<QStringList> ran = runs();
  QCOMPARE(ran.size(), 4);
  QCOMPARE(ran[3].first(), QStringLiteral("avrdude"));
  // Index 0 is the program name and index 6 the argument after -C, the path, -v, -p and -c, which
  // is -P.
  QCOMPARE(ran[3].value(6), portArgument);
  QCOMPARE(console.count(QStringLiteral("no new serial port after the reset: writing through /dev/ttyACM0")),
           consoleLines);
  QVERIFY(qvtest::runUntil([&] { return qobject_cast<ExampleApp *>(screen.stack.top()) != nullptr; }, 5000));
}

namespace {

// What an entry says about itself, written over both its local header and its listing record; a
// field left empty keeps what the builder wrote.
struct Claim {
  std::optional<quint32> crc;
  std::optional<quint32> compressedSize;
  std::optional<quint32> size;
  // Added to the compressed size the builder wrote.
  qint32 compressedChange = 0;
};

// Overwrites an entry's CRC and sizes in both of its headers, leaving the data as it is; the entry
// is found by walking the central listing. A missing end record or name aborts the run.
QByteArray claiming(QByteArray zip, const QByteArray &name, const Claim &claim) {
  // Little-endian reads; quint8 stops bytes above 127 from turning negative when widened.
  auto get16 = [&zip](qsizetype at) { return quint32(quint8(zip[at])) | quint32(quint8(zip[at + 1])) << 8; };
  auto get32 = [&](qsizetype at) { return get16(at) | get16(at + 2) << 16; };
  auto put16 = [&zip](qsizetype at, quint32 v) {
    zip[at] = char(v & 0xff);
    zip[at + 1] = char((v >> 8) & 0xff);
  };
  auto put32 = [&](qsizetype at, quint32 v) {
    put16(at, v & 0xffff);
    put16(at + 2, v >> 16);
  };
  // The builders write no archive comment: the end record is the last 22 bytes.
  const qsizetype end = zip.size() - 22;
  if (get32(end) != 0x06054b50) qFatal("no end record");
  // The offset of the central listing, at offset 16 of the end record.
  qsizetype record = get32(end + 16);
  // The entry count at offset 10 of the end record bounds the walk.
  for (quint32 i = 0, n = get16(end + 10); i < n; ++i) {
    // Each listing record holds the name length at offset 28 and the name itself from offset 46.
    const quint32 nameSize = get16(record + 28);
    if (zip.mid(record + 46, nameSize) == name) {
      // The CRC and the two sizes sit at the same distances from offset 14 of the local header and
      // offset 16 of the listing record.
      for (const qsizetype fields : {qsizetype(get32(record + 42)) + 14, record + 16}) {
        if (claim.crc) put32(fields, *claim.crc);
        if (claim.compressedSize) put32(fields + 4, *claim.compressedSize);
        if (claim.size) put32(fields + 8, *claim.size);
        // Applied last, so a change adds to a compressed size set just above as well as to the
        // builder's. Example: -4 on a deflated entry makes the archive claim four bytes fewer than
        // its stream needs.
        put32(fields + 4, get32(fields + 4) + quint32(claim.compressedChange));
      }
      return zip;
    }
    // The next record starts after the fixed 46 bytes, the name, the extra field and the comment.
    record += 46 + nameSize + get16(record + 30) + get16(record + 32);
  }
  qFatal("no entry %s", name.constData());
}

// A flashing program of 38 bytes.
const QByteArray kProgram38 = "#!/bin/sh\nexec echo flashing \"$@\" >&2\n";

// The updater's files as stored entries with the given modes, avrdude last: its data is followed
// by the listing, so a size claimed past it reads into the listing and the end of the archive.
QList<RawEntry> storedUpdater(quint32 programMode, quint32 configMode) {
  // Stored entries put each file's bytes directly into the archive, so the file checks apply to
  // known data without any packing.
  return {{"avrdude.conf", "# avrdude configuration\n", configMode},
          {"dfu-util", "#!/bin/sh\n", programMode},
          {"avrdude", kProgram38, programMode}};
}

// The data as one bzip2 stream, in blocks of 900 kB.
QByteArray bzip2(const QByteArray &data) {
  // Room for what bzip2 may write at most: a hundredth more than the data and 600 bytes.
  QByteArray packed(data.size() + data.size() / 100 + 601, '\0');
  unsigned int size = unsigned(packed.size());
  // Block size 9, no verbosity and the default work factor; size comes back as the length actually
  // written.
  if (BZ2_bzBuffToBuffCompress(packed.data(), &size, const_cast<char *>(data.constData()), unsigned(data.size()), 9, 0,
                               0) != BZ_OK)
    qFatal("cannot compress with bzip2");
  packed.resize(size);
  return packed;
}

// The updater's files as bzip2 entries with modes 755 and 644, avrdude last and packed as given.
QByteArray bzip2Updater(const QByteArray &avrdudeStream) {
  // Same files and modes as storedUpdater, every entry bzip2-packed with method 12.
  QList<RawEntry> entries = storedUpdater(0100755, 0100644);
  for (RawEntry &entry : entries) {
    entry.method = 12;
    // avrdude takes the stream the caller passes, so a test can damage it; the other files are
    // packed normally.
    entry.packed = entry.name == "avrdude" ? avrdudeStream : bzip2(entry.data);
  }
  return rawZip(entries, 3);
}

// The updater with avrdude under the method as one stored deflate block, which a Deflate64 reader
// reads alike.
QByteArray storedBlockUpdater(quint32 method) {
  // Only avrdude is given the method; the other two stay stored.
  QList<RawEntry> entries = storedUpdater(0100755, 0100644);
  entries.last().method = method;
  entries.last().packed = QByteArray("\x01\x26\x00\xd9\xff", 5) + kProgram38;
  return rawZip(entries, 3);
}

// Each file of the folder with its permission bits in octal ("avrdude 755").
QStringList modesIn(const QString &folder) {
  QStringList modes;
  // Files only, hidden included, sorted by name, so the list compares to the expected one in a
  // fixed order.
  for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
    struct stat status {};
    if (::stat(QFile::encodeName(folder + u'/' + name).constData(), &status) != 0) qFatal("cannot stat");
    // st_mode & 07777 keeps the permission bits and drops the file type; base 8 gives "755" for
    // 0755.
    modes << name + u' ' + QString::number(status.st_mode & 07777, 8);
  }
  return modes;
}

}  // namespace

// Rows give the archive, the umask to run under, the expected outcome and the modes the folder
// should hold after it.
void TestFirmUpdate::archiveEntriesCheckedToTheirLastByte_data() {
  QTest::addColumn<QByteArray>("archive");
  QTest::addColumn<int>("mask");
  QTest::addColumn<UpdaterInstall>("outcome");
  QTest::addColumn<QStringList>("modes");
  const QByteArray stored = rawZip(storedUpdater(0100755, 0100644), 3);
  // On success the modes are always 755 for the programs and 644 for the others, whatever the
  // archive asked for.
  const QStringList installed{QStringLiteral("avrdude 755"), QStringLiteral("avrdude.conf 644"),
                              QStringLiteral("dfu-util 755"), QStringLiteral("updater.zip 644")};
  const UpdaterInstall refused = UpdaterInstall::badArchive;

  // 022 is a common umask; it clears group and others write bits.
  QTest::newRow("whole archive") << stored << 022 << UpdaterInstall::installed << installed;
  const QByteArray deflated = zipOf({{QStringLiteral("avrdude"), kProgram38},
                                     {QStringLiteral("avrdude.conf"), "# avrdude configuration\n"},
                                     {QStringLiteral("dfu-util"), "#!/bin/sh\n"}});
  QTest::newRow("whole archive, deflated") << deflated << 022 << UpdaterInstall::installed << installed;
  QTest::newRow("declared size far above the data, wrong CRC")
      << claiming(stored, "avrdude", {0x12345678u, 0x7FFFFFF0u, 0x7FFFFFF0u}) << 022 << refused << QStringList();
  // 1048614 is 1 MiB (1048576) plus 38, set as both the compressed and the unpacked size.
  QTest::newRow("declared 1 MiB over a 38-byte entry")
      << claiming(stored, "avrdude", {{}, 1048614u, 1048614u}) << 022 << refused << QStringList();
  // Only the unpacked size grows, so the stored data falls short of what the header says.
  QTest::newRow("declared size over the data it stores")
      << claiming(stored, "avrdude", {{}, {}, 1048614u}) << 022 << refused << QStringList();
  QTest::newRow("deflated data cut short")
      << claiming(deflated, "avrdude", {{}, {}, {}, -4}) << 022 << refused << QStringList();
  // Four bytes more are claimed than the deflate stream uses: an entry is refused unless its
  // stream ends exactly at its last byte.
  QTest::newRow("deflated data going on past its stream's end")
      << claiming(deflated, "avrdude", {{}, {}, {}, 4}) << 022 << refused << QStringList();
  // Size and data are right; only the CRC is wrong.
  QTest::newRow("right size, wrong CRC") << claiming(stored, "avrdude", {0x12345678u, {}, {}}) << 022 << refused
                                         << QStringList();

  const QByteArray avrdudeStream = bzip2(kProgram38);
  const QByteArray bzipped = bzip2Updater(avrdudeStream);
  QTest::newRow("whole archive, bzip2") << bzipped << 022 << UpdaterInstall::installed << installed;
  QTest::newRow("bzip2, wrong CRC") << claiming(bzipped, "avrdude", {0x12345678u, {}, {}}) << 022 << refused
                                    << QStringList();
  // 39 and 37 claim one byte more and one less than the 38 the stream holds.
  QTest::newRow("bzip2, declared a byte over its data")
      << claiming(bzipped, "avrdude", {{}, {}, 39u}) << 022 << refused << QStringList();
  QTest::newRow("bzip2, declared a byte under its data")
      << claiming(bzipped, "avrdude", {{}, {}, 37u}) << 022 << refused << QStringList();
  QTest::newRow("bzip2 data cut short") << claiming(bzipped, "avrdude", {{}, {}, {}, -4}) << 022 << refused
                                        << QStringList();
  QTest::newRow("bzip2 data going on past its stream's end")
      << claiming(bzipped, "avrdude", {{}, {}, {}, 4}) << 022 << refused << QStringList();
  // The stream ends in its own CRC, padded to a byte with low bits: the last byte's top bit is the
  // CRC's. The data and the entry's CRC-32 stay right.
  QByteArray wrongStreamCrc = avrdudeStream;
  // Flips only that top bit, so the data and the ZIP CRC stay right and only bzip2's own check can
  // notice.
  wrongStreamCrc.back() = char(wrongStreamCrc.back() ^ 0x80);
  QTest::newRow("bzip2 stream with a wrong CRC of its own")
      << bzip2Updater(wrongStreamCrc) << 022 << refused << QStringList();

  // Method 8, deflate: the block is read as is and the program installs.
  QTest::newRow("stored deflate block") << storedBlockUpdater(8) << 022 << UpdaterInstall::installed << installed;
  // The same bytes under method 9, Deflate64, are refused, as are those under 14, LZMA: only the
  // methods tested here as installing are taken.
  QTest::newRow("stored deflate block, marked Deflate64") << storedBlockUpdater(9) << 022 << refused << QStringList();
  QTest::newRow("stored deflate block, marked LZMA") << storedBlockUpdater(14) << 022 << refused << QStringList();

  // 65 MiB of zeros deflate to a small entry but go past the 64 MiB limit that unpackedBytesBound
  // checks.
  const QByteArray zeros(65 * 1024 * 1024, '\0');
  const QByteArray bomb = zipOf(updaterEntries() << ZipEntry{QStringLiteral("zeros"), zeros});
  QTest::newRow("65 MiB of zeros deflated") << bomb << 022 << refused << QStringList();
  // Claims 1 KiB of zeros, with their CRC: cut at its claim it would pass.
  QTest::newRow("declares 1 KiB, inflates to 65 MiB")
      << claiming(bomb, "zeros", {0xEFB5AF2Eu, {}, 1024u}) << 022 << refused << QStringList();

  // Modes 0777 and 0666 in the archive still end up as 755 and 644.
  QTest::newRow("modes 0777 and 0666") << rawZip(storedUpdater(0100777, 0100666), 3) << 022 << UpdaterInstall::installed
                                       << installed;
  // Even with umask 0 the extra write bits are not kept.
  QTest::newRow("modes 0777 and 0666, no umask")
      << rawZip(storedUpdater(0100777, 0100666), 3) << 0 << UpdaterInstall::installed << installed;
  // An archive with no permission bits still gives runnable programs.
  QTest::newRow("no modes, no umask") << rawZip(storedUpdater(0100000, 0100000), 3) << 0 << UpdaterInstall::installed
                                      << installed;
}

void TestFirmUpdate::archiveEntriesCheckedToTheirLastByte() {
  QFETCH(QByteArray, archive);
  QFETCH(int, mask);
  QFETCH(UpdaterInstall, outcome);
  QFETCH(QStringList, modes);
  QTemporaryDir root;
  const QString folder = root.filePath(QStringLiteral("updater"));
  QVERIFY(makeFolder(folder));
  // An archive from an earlier fetch must not outlive a refused one.
  writeFile(folder + QStringLiteral("/updater.zip"), "old");
  // umask is process-wide, so the guard restores it even when a check fails and later tests are
  // not affected.
  const mode_t before = ::umask(mode_t(mask));
  auto restore = qScopeGuard([before] { ::umask(before); });
  // No digest, so only the checks on the archive itself decide the outcome.
  QCOMPARE(installUpdater(archive, std::nullopt, folder), outcome);
  QCOMPARE(modesIn(folder), modes);
  // Nothing staged is left beside the folder.
  QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList{QStringLiteral("updater")});
  if (outcome != UpdaterInstall::installed) {
    QCOMPARE(folderEntries(folder), QStringList());
    return;
  }
  QFile program(folder + QStringLiteral("/avrdude"));
  QVERIFY(program.open(QIODevice::ReadOnly));
  // The installed program holds exactly the 38 bytes, whichever method packed it.
  QCOMPARE(program.readAll(), kProgram38);
}

// Rows give an archive, what unpackArchive should return, and how many bytes the target folder
// should hold afterwards.
void TestFirmUpdate::unpackedBytesBound_data() {
  QTest::addColumn<QByteArray>("archive");
  QTest::addColumn<Unpacked>("outcome");
  QTest::addColumn<qint64>("written");
  // One entry per size, all zeros, named zeros0, zeros1 and so on in order.
  auto zeros = [](QList<int> sizes) {
    QList<ZipEntry> entries;
    for (const int size : sizes)
      entries << ZipEntry{QStringLiteral("zeros%1").arg(entries.size()), QByteArray(size, 0)};
    return zipOf(entries);
  };
  // Its last byte is still in the inflater when all of its input has gone in and the first 64 KiB
  // are out.
  QTest::newRow("one entry of 64 KiB and a byte") << zeros({65537}) << Unpacked::done << qint64(65537);
  // 67108864 is 64 MiB, the largest total that still unpacks.
  QTest::newRow("one entry of 64 MiB") << zeros({67108864}) << Unpacked::done << qint64(67108864);
  // One byte over 64 MiB is refused with nothing written: the limit holds before any file is
  // written.
  QTest::newRow("one entry of 64 MiB and a byte") << zeros({67108865}) << Unpacked::refused << qint64(0);
  // The limit applies to all entries together: two of 32 MiB reach exactly 64 MiB.
  QTest::newRow("two entries, 64 MiB in all") << zeros({33554432, 33554432}) << Unpacked::done << qint64(67108864);
  QTest::newRow("two entries, 64 MiB and a byte in all")
      << zeros({33554432, 33554433}) << Unpacked::refused << qint64(0);
  // Claims 1 KiB of zeros, with their CRC: its writing stops before a byte past the claim.
  QTest::newRow("an entry claiming 1 KiB, inflating to 32 MiB")
      << claiming(zeros({33554432, 1024}), "zeros0", {0xEFB5AF2Eu, {}, 1024u}) << Unpacked::refused << qint64(0);
  auto bzip2Zeros = [](qsizetype size) {
    const QByteArray data(size, '\0');
    // A single bzip2 entry (method 12) with mode 644, in an archive that claims one entry.
    return rawZip({{"zeros0", data, 0100644, 12, bzip2(data)}}, 1);
  };
  QTest::newRow("one bzip2 entry of 64 MiB") << bzip2Zeros(67108864) << Unpacked::done << qint64(67108864);
  const QByteArray bzip2Over = bzip2Zeros(67108865);
  QTest::newRow("one bzip2 entry of 64 MiB and a byte") << bzip2Over << Unpacked::refused << qint64(0);
  // The bzip2 path is bounded too, whatever size the entry claims.
  QTest::newRow("a bzip2 entry claiming 1 KiB, holding 64 MiB and a byte")
      << claiming(bzip2Over, "zeros0", {0xEFB5AF2Eu, {}, 1024u}) << Unpacked::refused << qint64(0);
}

void TestFirmUpdate::unpackedBytesBound() {
  QFETCH(QByteArray, archive);
  QFETCH(Unpacked, outcome);
  QFETCH(qint64, written);
  // A fresh temporary folder per row, so the byte total counts only this row's files.
  QTemporaryDir folder;
  QCOMPARE(unpackArchive(archive, folder.path()), outcome);
  // What a refusal leaves in the folder is thrown away by the caller; it shows how far the
  // writing went.
  qint64 total = 0;
  // Files directly in the folder only; every entry of these rows has a plain name.
  for (const QFileInfo &file : QDir(folder.path()).entryInfoList(QDir::Files)) total += file.size();
  QCOMPARE(total, written);
}

// After a failed download the page shows the error and a way back, and no way to update.
void TestFirmUpdate::failedFetchKeepsWayBack() {
  HttpServer server;
  server.makeCurrent();
  // A 500 for the archive on both attempts.
  server.serve(QString::fromLatin1(updaterArchivePath), QByteArray("<html>oops</html>"), 500);
  addFirmware(QStringLiteral("qv-fenmor"), {QStringLiteral("QV-Fenmor-v46.hex")});
  Screen screen(QStringLiteral("qv-fenmor"), QStringLiteral("/dev/ttyACM0"));
  auto *back = screen.find<QPushButton>("backButton");
  auto *update = screen.find<QPushButton>("updateButton");
  auto *message = screen.find<QLabel>("updaterError");
  // While the tool is fetched no button shows.
  QVERIFY(screen.page->state().updaterDownloading);
  // While downloading, neither the back button nor the update button shows.
  QVERIFY(!back->isVisibleTo(screen.page));
  QVERIFY(!update->isVisibleTo(screen.page));

  QVERIFY(qvtest::runUntil([&] { return !screen.page->state().updaterDownloading; }, 20000));
  QVERIFY(screen.page->state().updaterFailed);
  QTest::qWait(20);
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("firmUpdate-updater-failed"));
  QVERIFY(message->isVisibleTo(screen.page));
  QCOMPARE(message->text(), QStringLiteral("Could not fetch the update tool."));
  QVERIFY(!screen.listShown());
  QVERIFY(!update->isVisibleTo(screen.page));
  QVERIFY(back->isVisibleTo(screen.page));
  QCOMPARE(back->text(), QStringLiteral("Back to Home"));
  // The back button is a fixed 140 by 35 pixels.
  QCOMPARE(back->size(), QSize(140, 35));
  // Below the message and in line with it, grey with white text.
  const QPoint corner = back->mapTo(&screen.stack, QPoint());
  const QPoint messageEnd = message->mapTo(&screen.stack, QPoint(0, message->height()));
  // The button starts below the message, less than 20 pixels under it, and at the same left edge.
  QVERIFY2(corner.y() >= messageEnd.y() && corner.y() < messageEnd.y() + 20,
           qPrintable(QStringLiteral("%1 after %2").arg(corner.y()).arg(messageEnd.y())));
  QCOMPARE(corner.x(), messageEnd.x());
  const QImage shot = picture::of(&screen.stack);
  // Colour checks on a screenshot: the grey fill measured from points inside the button spans 140
  // by 35, and at least five white pixels of text lie inside it.
  QCOMPARE(picture::boxAt(shot, corner + QPoint(10, 5), 0xFF9E9E9E).width(), 140);
  QCOMPARE(picture::boxAt(shot, corner + QPoint(5, 10), 0xFF9E9E9E).height(), 35);
  QVERIFY(picture::count(shot, QRect(corner, back->size()), 0xFFFFFFFF) >= 5);

  // The back button pops the page, leaving only home.
  QTest::mouseClick(back, Qt::LeftButton);
  QCOMPARE(screen.stack.top(), screen.home);
  QCOMPARE(screen.stack.depth(), 1);
}

// Rows check that names are cleaned of whitespace before they are compared or returned.
void TestFirmUpdate::bootPortTrimmed_data() {
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<QStringList>("after");
  QTest::addColumn<QString>("previous");
  QTest::addColumn<QString>("bootPort");
  const QStringList listed{QStringLiteral("ttyACM0"), QStringLiteral("ttyS0")};
  // The trailing line break is dropped from the new entry.
  QTest::newRow("new entry ending in a line break")
      << listed << QStringList{QStringLiteral("ttyACM0"), QStringLiteral("ttyACM1\n"), QStringLiteral("ttyS0")}
      << QString() << QStringLiteral("ttyACM1");
  // Leading and trailing whitespace goes, and so does the space inside: " cu.usb modem1\t" becomes
  // "cu.usbmodem1".
  QTest::newRow("new entry ending in a tab, a space inside")
      << listed << QStringList{QStringLiteral("ttyACM0"), QStringLiteral(" cu.usb modem1\t")} << QString()
      << QStringLiteral("cu.usbmodem1");
  // A previous name is cleaned the same way when it is the one returned.
  QTest::newRow("previous name ending in a line break")
      << listed << listed << QStringLiteral("ttyACM7\n") << QStringLiteral("ttyACM7");
  // With both lists empty the previous name is returned, cleaned of the line break and the tab.
  QTest::newRow("previous name between a line break and a tab")
      << QStringList() << QStringList() << QStringLiteral("\ncu.usbmodem2\t") << QStringLiteral("cu.usbmodem2");
}

void TestFirmUpdate::bootPortTrimmed() {
  QFETCH(QStringList, before);
  QFETCH(QStringList, after);
  QFETCH(QString, previous);
  QFETCH(QString, bootPort);
  // Takes lists of names directly, skipping serialEntries, so whitespace the splitting would
  // remove still reaches bootPortEntry.
  QCOMPARE(bootPortEntry(before, after, previous), bootPort);
}

QV_TEST_MAIN(TestFirmUpdate)
#include "tst_firmUpdate.moc"
