// The firmware update screen: fetching the updater, the file list, and writes through stand-in
// flashing programs ("ls", "stty", "avrdude", "dfu-util" scripts that log their arguments).
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <ctime>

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
#include "qvtest.h"
#include "simControl.h"

namespace {

struct ZipEntry {
  QString name;
  QByteArray data;
  bool link = false;
};

QByteArray zipOf(const QList<ZipEntry> &entries) {
  QBuffer buffer;
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdCreate)) qFatal("cannot create a zip");
  for (const ZipEntry &entry : entries) {
    QuaZipNewInfo info(entry.name);
    // No run bits: the program must set them.
    info.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (entry.link) info.externalAttr = 0120777u << 16;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, info)) qFatal("cannot add a zip entry");
    file.write(entry.data);
    file.close();
  }
  zip.close();
  return buffer.data();
}

QByteArray sha256Text(const QByteArray &data) {
  return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex() + "  updater.zip\n";
}

void writeFile(const QString &path, const QByteArray &content, bool executable = false) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  file.write(content);
  file.close();
  if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

const QString kLsBefore =
    QStringLiteral("autofs, block, bus, char, console, cpu, ttyACM0, ttyS0,\nttyS1, urandom, zero\n");
const QString kLsAfter =
    QStringLiteral("autofs, block, bus, char, console, cpu, ttyACM0, ttyACM1, ttyS0,\nttyS1, urandom, zero\n");
const QString kDfuBoth = QStringLiteral(
    "Found DFU: [2341:0069] ver=0100, devnum=7, cfg=1, intf=0, path=\"1-2\", alt=0, name=\"@CodeFlash\", "
    "serial=\"A1\"\n"
    "Found DFU: [2341:0069] ver=0100, devnum=9, cfg=1, intf=0, path=\"3-1\", alt=0, name=\"@CodeFlash\", "
    "serial=\"B2\"\n");
const QString kDfuOne = QStringLiteral(
    "Found DFU: [2341:0069] ver=0100, devnum=9, cfg=1, intf=0, path=\"3-1\", alt=0, name=\"@CodeFlash\", "
    "serial=\"B2\"\n");

}  // namespace

// A page on a stack above a home page, as the window holds it.
struct Screen {
  PageStack stack;
  QLabel *home = new QLabel(QStringLiteral("home"));
  FirmUpdate *page;

  Screen(const QString &model, const QString &port) {
    stack.resize(1200, 720);
    stack.push(home);
    page = new FirmUpdate(port, model);
    stack.push(page);
    stack.show();
  }
  template <typename T>
  T *find(const char *name) const {
    return page->findChild<T *>(QString::fromLatin1(name));
  }
  QString status() const { return find<QLabel>("statusMessage")->text(); }
  bool loading() const { return page->findChild<OverlayLoading *>()->isLoading(); }
  bool listShown() const { return find<QListWidget>("fileList")->isVisibleTo(page); }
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
    double startMs;
    double endMs;
  };
  QList<RunTime> runTimes() const;

  QTemporaryDir fixtureDir;
};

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
  if (program == QLatin1String("dfu-util"))
    script += "if [ \"$1\" = \"-l\" ]; then\n  n=$(cat '" + dir +
              "/dfu.count' 2>/dev/null || echo 0)\n  echo $((n + 1)) > '" + dir + "/dfu.count'\n  cat \"" + dir +
              "/dfu-list-$n\" 2>/dev/null\n  exit 0\nfi\n";
  if (program == QLatin1String("avrdude") || program == QLatin1String("dfu-util"))
    script += "exit \"$(cat '" + dir + "/exit.code' 2>/dev/null || echo 0)\"\n";
  return script;
}

QList<ZipEntry> TestFirmUpdate::updaterEntries() const {
  return {{QStringLiteral("avrdude"), standIn(QStringLiteral("avrdude"))},
          {QStringLiteral("avrdude.conf"), "# avrdude configuration\n"},
          {QStringLiteral("dfu-util"), standIn(QStringLiteral("dfu-util"))}};
}

void TestFirmUpdate::installStandIns() {
  const QString folder = updaterFolder(getCurrentFolder());
  QVERIFY(makeFolder(folder));
  for (const ZipEntry &entry : updaterEntries())
    writeFile(folder + u'/' + entry.name, entry.data, entry.name != QLatin1String("avrdude.conf"));
}

void TestFirmUpdate::addFirmware(const QString &model, const QStringList &files) {
  const QString folder = getCurrentFolder() + QStringLiteral("/firmware/") + model;
  QVERIFY(makeFolder(folder));
  for (const QString &file : files) writeFile(folder + u'/' + file, ":00000001FF\n");
}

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

void TestFirmUpdate::init() {
  QDir(getCurrentFolder()).removeRecursively();
  for (const char *name : {"runs.log", "times.log", "stty.done", "dfu.count", "exit.code", "dfu-list-0", "dfu-list-1"})
    QFile::remove(fixture(QString::fromLatin1(name)));
}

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
  QCOMPARE(lsArguments(), (QStringList{QStringLiteral("-m"), QStringLiteral("/dev")}));
  // The flashing programs take the same lists on every platform.
  QCOMPARE(avrdudeArguments(QStringLiteral("/d"), QStringLiteral("qv-fenmor"), QStringLiteral("QV-Fenmor-v46.hex"),
                            QStringLiteral("cu.usbmodem2")),
           (QStringList{QStringLiteral("-C"), QStringLiteral("/d/updater/avrdude.conf"), QStringLiteral("-v"),
                        QStringLiteral("-patmega32u4"), QStringLiteral("-cavr109"),
                        QStringLiteral("-P/dev/cu.usbmodem2"), QStringLiteral("-b57600"), QStringLiteral("-D"),
                        QStringLiteral("-Uflash:w:/d/firmware/qv-fenmor/QV-Fenmor-v46.hex:i")}));
  QCOMPARE(dfuUtilArguments(QStringLiteral("/d"), QStringLiteral("qv-lumir"), QStringLiteral("QV-Lumir-v12.bin"),
                            QStringLiteral("1-2")),
           (QStringList{QStringLiteral("--device"), QStringLiteral("0x2341:0x0069,:0x0369"), QStringLiteral("-D"),
                        QStringLiteral("/d/firmware/qv-lumir/QV-Lumir-v12.bin"), QStringLiteral("-p"),
                        QStringLiteral("1-2"), QStringLiteral("-a0"), QStringLiteral("-Q")}));
}

void TestFirmUpdate::bootPortFromListings_data() {
  QTest::addColumn<Platform>("platform");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::addColumn<QString>("previous");
  QTest::addColumn<QString>("bootPort");
  const QString mac =
      QStringLiteral("console, cu.Bluetooth-Incoming-Port, cu.usbmodem14101, disk0, tty.usbmodem14101\n");
  QTest::newRow("macOS new entry") << Platform::macOS << mac
                                   << QStringLiteral("console, cu.Bluetooth-Incoming-Port, cu.usbmodem14201, disk0\n")
                                   << QString() << QStringLiteral("cu.usbmodem14201");
  QTest::newRow("macOS entry after a line break")
      << Platform::macOS << mac << QStringLiteral("console, cu.Bluetooth-Incoming-Port,\ncu.usbmodem1421, disk0\n")
      << QString() << QStringLiteral("cu.usbmodem1421");
  QTest::newRow("macOS two new entries: the last")
      << Platform::macOS << mac << QStringLiteral("console, cu.usbmodem1, cu.usbmodem2, disk0\n") << QString()
      << QStringLiteral("cu.usbmodem2");
  QTest::newRow("nothing new keeps the previous")
      << Platform::macOS << mac << mac << QStringLiteral("cu.usbmodemOld") << QStringLiteral("cu.usbmodemOld");
  QTest::newRow("first entry of the listing is not taken") << Platform::macOS << QStringLiteral("cu.a, disk0\n")
                                                           << QStringLiteral("cu.b, disk0\n") << QString() << QString();
  QTest::newRow("Linux ttyACM") << Platform::linuxOS << kLsBefore << kLsAfter << QString() << QStringLiteral("ttyACM1");
  QTest::newRow("Linux ttyUSB") << Platform::linuxOS << kLsBefore
                                << QStringLiteral("autofs, ttyACM0, ttyS0, ttyUSB0, zero\n") << QString()
                                << QStringLiteral("ttyUSB0");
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
  QCOMPARE(bootPortEntry(serialEntries(before, platform), serialEntries(after, platform), previous), bootPort);
}

void TestFirmUpdate::dfuPathThatWentAway_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::addColumn<QString>("path");
  QTest::newRow("one of two went away") << kDfuBoth << kDfuOne << QStringLiteral("1-2");
  QTest::newRow("none went away") << kDfuBoth << kDfuBoth << QString();
  QTest::newRow("listing failed") << QStringLiteral("No such file or directory") << QString() << QString();
  QTest::newRow("empty path is no path") << QStringLiteral("Found DFU: path=\"\", alt=0") << QString() << QString();
  // Alternate settings list one path more than once: each remaining one cancels one.
  QTest::newRow("repeated path") << kDfuBoth + kDfuBoth.section(u'\n', 0, 0) << kDfuBoth << QStringLiteral("1-2");
}

void TestFirmUpdate::dfuPathThatWentAway() {
  QFETCH(QString, before);
  QFETCH(QString, after);
  QFETCH(QString, path);
  QCOMPARE(vanishedPath(dfuPaths(before), dfuPaths(after)), path);
}

void TestFirmUpdate::installUpdaterChecksArchive_data() {
  QTest::addColumn<QByteArray>("archive");
  QTest::addColumn<QByteArray>("digest");
  QTest::addColumn<UpdaterInstall>("outcome");
  const QByteArray good = zipOf(updaterEntries());
  QTest::newRow("good") << good << sha256Text(good) << UpdaterInstall::installed;
  QTest::newRow("digest in capitals without file name")
      << good << QCryptographicHash::hash(good, QCryptographicHash::Sha256).toHex().toUpper()
      << UpdaterInstall::installed;
  QByteArray tampered = good;
  tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 0x20);
  QTest::newRow("tampered") << tampered << sha256Text(good) << UpdaterInstall::badDigest;
  QTest::newRow("no digest") << good << QByteArray() << UpdaterInstall::badDigest;
  QTest::newRow("error page as digest") << good << QByteArray("<html>Not Found</html>") << UpdaterInstall::badDigest;
  const QByteArray escaping = zipOf(updaterEntries() << ZipEntry{QStringLiteral("../escaped"), "x"});
  QTest::newRow("entry leaving the folder") << escaping << sha256Text(escaping) << UpdaterInstall::installed;
  const QByteArray linked = zipOf(updaterEntries() << ZipEntry{QStringLiteral("up"), "..", true});
  QTest::newRow("link") << linked << sha256Text(linked) << UpdaterInstall::badArchive;
  const QByteArray incomplete = zipOf(updaterEntries().mid(0, 2));
  QTest::newRow("dfu-util missing") << incomplete << sha256Text(incomplete) << UpdaterInstall::badArchive;
  QTest::newRow("not a zip") << QByteArray("PK garbage") << sha256Text("PK garbage") << UpdaterInstall::badArchive;
}

void TestFirmUpdate::installUpdaterChecksArchive() {
  QFETCH(QByteArray, archive);
  QFETCH(QByteArray, digest);
  QFETCH(UpdaterInstall, outcome);
  QTemporaryDir root;
  const QString folder = root.filePath(QStringLiteral("updater"));
  QVERIFY(makeFolder(folder));
  // An archive from an earlier fetch must not outlive a refused one.
  writeFile(folder + QStringLiteral("/updater.zip"), "old");
  QCOMPARE(installUpdater(archive, digest, folder), outcome);
  QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
           QStringList{QStringLiteral("updater")});
  QCOMPARE(QFile::exists(folder + QStringLiteral("/updater.zip")), outcome != UpdaterInstall::badDigest);
  if (outcome == UpdaterInstall::badDigest) QCOMPARE(folderEntries(folder), QStringList());
  if (outcome == UpdaterInstall::installed) {
    QVERIFY(QFileInfo(folder + QStringLiteral("/avrdude")).isExecutable());
    QVERIFY(QFileInfo(folder + QStringLiteral("/dfu-util")).isExecutable());
    QVERIFY(QFile::exists(folder + QStringLiteral("/avrdude.conf")));
  }
}

void TestFirmUpdate::modelNameStaysInFirmwareFolder() {
  HttpServer server;
  server.makeCurrent();
  installStandIns();
  const QString outside = QDir::cleanPath(getCurrentFolder() + QStringLiteral("/firmware/../../escaped"));
  Screen screen(QStringLiteral("../../escaped"), QStringLiteral("/dev/ttyACM0"));
  QVERIFY(!QFileInfo::exists(outside));
  QCOMPARE(screen.find<QListWidget>("fileList")->count(), 0);
}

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
  names.sort();
  QCOMPARE(names, (QStringList{QStringLiteral("QV-Fenmor-v45.hex"), QStringLiteral("QV-Fenmor-v46.hex")}));
  QTest::qWait(20);
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("firmUpdate-files"));

  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(screen.find<QPushButton>("updateButton"), Qt::LeftButton);
  QCOMPARE(screen.status(), QStringLiteral("Error:Select target file."));
  QVERIFY(!screen.loading());
  QVERIFY(qvtest::runUntil([&] { return screen.status().isEmpty(); }, 7000));
  QVERIFY2(clock.elapsed() >= 4900 && clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(server.requests(), QStringList());
  QCOMPARE(runs(), QList<QStringList>());
  QCOMPARE(screen.stack.top(), screen.page);

  QTest::mouseClick(screen.find<QPushButton>("backButton"), Qt::LeftButton);
  QCOMPARE(screen.stack.top(), screen.home);
  QCOMPARE(screen.stack.depth(), 1);
}

void TestFirmUpdate::pageFetchesUpdater_data() {
  QTest::addColumn<QByteArray>("archive");
  QTest::addColumn<int>("archiveStatus");
  QTest::addColumn<QByteArray>("digest");
  QTest::addColumn<int>("digestStatus");
  QTest::addColumn<bool>("installed");
  const QByteArray good = zipOf(updaterEntries());
  QTest::newRow("verified archive") << good << 200 << sha256Text(good) << 200 << true;
  QTest::newRow("digest not matching") << good << 200 << sha256Text(good + "x") << 200 << false;
  QTest::newRow("no digest published") << good << 200 << QByteArray("missing") << 404 << false;
  QTest::newRow("archive answered with an error")
      << QByteArray("<html>oops</html>") << 500 << sha256Text(good) << 200 << false;
}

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

  QVERIFY(qvtest::runUntil([&] { return !screen.page->state().updaterDownloading; }, 20000));
  QVERIFY(!screen.loading());
  const QString folder = updaterFolder(getCurrentFolder());
  QCOMPARE(screen.listShown(), installed);
  QCOMPARE(screen.find<QLabel>("updaterError")->isVisibleTo(screen.page), !installed);
  if (!installed)
    QCOMPARE(screen.find<QLabel>("updaterError")->text(), QStringLiteral("Could not fetch the update tool."));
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

void TestFirmUpdate::write_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("dfuAfter");
  QTest::addColumn<QStringList>("programs");
  QTest::addColumn<bool>("success");
  const QStringList avr{QStringLiteral("ls"), QStringLiteral("stty"), QStringLiteral("ls"), QStringLiteral("avrdude")};
  const QStringList dfu{QStringLiteral("dfu-util"), QStringLiteral("dfu-util"), QStringLiteral("dfu-util")};
  const QString hex = QStringLiteral("QV-Fenmor-v46.hex");
  QTest::newRow("fenmor, avrdude ends 0") << QStringLiteral("qv-fenmor") << hex << 0 << QString() << avr << true;
  QTest::newRow("fenmor, avrdude ends 2") << QStringLiteral("qv-fenmor") << hex << 2 << QString() << avr << true;
  QTest::newRow("fenmor, avrdude ends 1") << QStringLiteral("qv-fenmor") << hex << 1 << QString() << avr << false;
  QTest::newRow("lumir") << QStringLiteral("qv-lumir") << QStringLiteral("QV-Lumir-v12.bin") << 0 << kDfuOne << dfu
                         << true;
  QTest::newRow("lumir, no path went away")
      << QStringLiteral("qv-lumir") << QStringLiteral("QV-Lumir-v12.bin") << 0 << kDfuBoth << dfu.mid(0, 2) << false;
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
  sim::configure(QJsonArray{sim::device(port, model, 12)});
  HttpServer server;
  server.makeCurrent();
  installStandIns();
  addFirmware(model, {file});
  writeFile(fixture(QStringLiteral("exit.code")), QByteArray::number(exitCode));
  writeFile(fixture(QStringLiteral("dfu-list-0")), kDfuBoth.toUtf8());
  writeFile(fixture(QStringLiteral("dfu-list-1")), dfuAfter.toUtf8());

  Screen screen(model, port);
  auto *below = new QLabel(QStringLiteral("settings"));
  screen.stack.insertWidget(1, below);
  screen.choose(file);
  QCOMPARE(screen.page->state().selectedIndex, 0);
  qvtest::ConsoleCapture console;
  QTest::mouseClick(screen.find<QPushButton>("updateButton"), Qt::LeftButton);
  QVERIFY(screen.loading());

  const QString outcome = success ? QStringLiteral("Update completed.\nBack to home and click reload button.")
                                  : QStringLiteral("Fail to write, Please retry.");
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
  QCOMPARE(names, programs);
  // The data folder: the documents folder followed by "/qvdesk".
  const QString data = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/qvdesk");
  // The waits between the steps, from the end of one step to the start of the next: at least as
  // long as given, and not much longer.
  const QList<RunTime> times = runTimes();
  QCOMPARE(times.size(), ran.size());
  auto waited = [](const char *what, double from, double to, double least) {
    const double gap = to - from;
    QVERIFY2(gap >= least - 1 && gap < least + 1500, qPrintable(QStringLiteral("%1: %2 ms").arg(what).arg(gap)));
  };
  if (model == QLatin1String("qv-fenmor")) {
    QCOMPARE(ran[0].mid(1), (QStringList{QStringLiteral("-m"), QStringLiteral("/dev")}));
    QCOMPARE(ran[1].mid(1), (QStringList{QStringLiteral("-F"), port, QStringLiteral("1200")}));
    QCOMPARE(ran[2].mid(1), (QStringList{QStringLiteral("-m"), QStringLiteral("/dev")}));
    QCOMPARE(
        ran[3].mid(1),
        (QStringList{QStringLiteral("-C"), data + QStringLiteral("/updater/avrdude.conf"), QStringLiteral("-v"),
                     QStringLiteral("-patmega32u4"), QStringLiteral("-cavr109"), QStringLiteral("-P/dev/ttyACM1"),
                     QStringLiteral("-b57600"), QStringLiteral("-D"),
                     QStringLiteral("-Uflash:w:") + data + QStringLiteral("/firmware/qv-fenmor/QV-Fenmor-v46.hex:i")}));
    QCOMPARE(screen.page->state().bootPort, QStringLiteral("ttyACM1"));
    // 2 s from the reset to the second listing.
    waited("reset to listing", times[1].endMs, times[2].startMs, 2000);
  }
  if (model == QLatin1String("qv-lumir")) {
    QCOMPARE(ran[0].mid(1), QStringList{QStringLiteral("-l")});
    QCOMPARE(ran[1].mid(1), QStringList{QStringLiteral("-l")});
    if (success)
      QCOMPARE(ran[2].mid(1),
               (QStringList{QStringLiteral("--device"), QStringLiteral("0x2341:0x0069,:0x0369"), QStringLiteral("-D"),
                            data + QStringLiteral("/firmware/qv-lumir/QV-Lumir-v12.bin"), QStringLiteral("-p"),
                            QStringLiteral("1-2"), QStringLiteral("-a0"), QStringLiteral("-Q")}));
    QCOMPARE(console.lines().contains(QStringLiteral("1-2")), success);
    QCOMPARE(sim::commands(port), QStringList{QStringLiteral("sreset;")});
    // 1 s from the first listing to "sreset;", 500 ms after it before the port closes, and 3 s
    // from the second listing to the write.
    const QList<sim::Session> sessions = sim::log(port);
    QCOMPARE(sessions.size(), 1);
    const sim::Session &reset = sessions.first();
    QCOMPARE(reset.mode, QStringLiteral("w"));
    waited("first listing to reset", times[0].endMs, reset.writes.first().ms, 1000);
    waited("reset to close", reset.writes.first().ms, reset.closeMs, 500);
    QVERIFY(times[1].startMs >= reset.closeMs);
    if (success) waited("second listing to write", times[1].endMs, times[2].startMs, 3000);
  } else {
    QCOMPARE(sim::commands(port), QStringList());
  }

  // A fresh main screen takes the page's place; the pages below stay.
  QVERIFY(qvtest::runUntil([&] { return qobject_cast<ExampleApp *>(screen.stack.top()) != nullptr; }, 5000));
  QVERIFY2(clock.elapsed() >= 2900, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(screen.stack.depth(), 3);
  QCOMPARE(screen.stack.widget(0), screen.home);
  QCOMPARE(screen.stack.widget(1), below);
  // It identifies the device anew (and is done with the port before the next case).
  auto *fresh = static_cast<ExampleApp *>(screen.stack.top());
  QVERIFY(qvtest::runUntil(
      [&] {
        const QList<DeviceCheck *> cards = fresh->cards();
        return cards.size() == 1 && cards.first()->identified();
      },
      15000));
  QCOMPARE(fresh->cards().first()->state().modelName, model);
}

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
  server.hang(QString::fromLatin1(updaterArchivePath));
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
    QVERIFY(screen.find<QLabel>("updaterDownloading")->isVisible());
    qvtest::saveScreenshot(&screen.stack, QStringLiteral("firmUpdate-downloading"));
  }
  // The overlay covers the body, not the title bar's back control.
  QTest::mouseClick(screen.find<QToolButton>("backButton"), Qt::LeftButton);
  QCOMPARE(screen.stack.top(), screen.home);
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

QV_TEST_MAIN(TestFirmUpdate)
#include "tst_firmUpdate.moc"
