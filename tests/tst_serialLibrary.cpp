// Loading the serial library from LIBSERIALPORT_PATH: a file, a folder, a path that does not exist
// (the system's library then), or a file that is no serial library (no ports); and the wake-up's
// configuration as the installed library builds it.
#include <dlfcn.h>

#include "qvtest.h"
#include "serial/serialLink.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <iostream>

namespace {

// The library file the child has mapped, from its own memory map.
QString loadedLibrary() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray &line : maps.readAll().split('\n')) {
    const int slash = line.indexOf('/');
    if (slash >= 0 && line.contains("libserialport")) return QString::fromLocal8Bit(line.mid(slash));
  }
  return {};
}

// The child's part: list the ports and try every exchange kind on the given port, then print what
// came out.
int childMain(const QString &port) {
  const QStringList ports = availablePorts();
  const SerialPortPtr object = makeSerialPort(port);
  int chunks = 0;
  qvtest::await(TempForUno4(object));
  const int version = qvtest::await(paramUpdate(object, QStringLiteral("version;")));
  const QString model = qvtest::await(paramUpdateStr(object));
  const bool written = qvtest::await(SerialWrite(port, QStringLiteral("complete;")));
  const bool checked = qvtest::await(SerialWriteCheck(3, port, QStringLiteral("14201;")));
  qvtest::await(deviceDataFetch(object, QStringLiteral("read100;"), [&](const QString &) { ++chunks; }));
  std::cout << "ports=" << ports.join(u',').toStdString() << std::endl;
  std::cout << "version=" << version
            << " model=" << model.toStdString() << " write=" << written << " check=" << checked
            << " chunks=" << (chunks > 0) << std::endl;
  std::cout << "loaded=" << loadedLibrary().toStdString() << std::endl;
  return 0;
}

// One field of a configuration through the library's own getter; "?" when it has none or fails. The
// getters of the enum fields are read into an int as well: the value may be one no enumerator has.
std::string configField(void *library, const char *getter, const sp_port_config *config) {
  static_assert(sizeof(sp_parity) == sizeof(int) && sizeof(sp_xonxoff) == sizeof(int) && sizeof(sp_dtr) == sizeof(int));
  using Getter = sp_return (*)(const sp_port_config *, int *);
  const auto get = reinterpret_cast<Getter>(dlsym(library, getter));
  int value = 0;
  if (!get || get(config, &value) != SP_OK) return "?";
  return std::to_string(value);
}

// Every field of a configuration, as the library reads it back.
std::string configFields(void *library, const sp_port_config *config) {
  std::string fields;
  for (const char *name : {"baudrate", "bits", "parity", "stopbits", "rts", "cts", "dtr", "dsr", "xon_xoff"}) {
    if (!fields.empty()) fields += ' ';
    fields += std::string(name) + '=' + configField(library, ("sp_get_config_" + std::string(name)).c_str(), config);
  }
  return fields;
}

// The child's part: the library's own new configuration, then the wake-up's, each read back field
// by field. No port is touched.
int configChildMain() {
  const SerialLibrary *lib = SerialLibrary::get();
  if (!lib) return 2;
  void *library = dlopen(QFile::encodeName(SerialLibrary::libraryPath()).constData(), RTLD_NOW | RTLD_NOLOAD);
  if (!library) return 3;
  sp_port_config *bare = nullptr;
  if (lib->new_config(&bare) != SP_OK) return 4;
  std::cout << "new: " << configFields(library, bare) << std::endl;
  lib->free_config(bare);
  try {
    const SerialConfigPtr config = portSettingsConfig(*lib, 9600);
    std::cout << "wake-up: " << configFields(library, config.get()) << std::endl;
  } catch (const SerialError &e) {
    std::cout << "wake-up: error " << e.message.toStdString() << std::endl;
  }
  std::cout << "loaded=" << loadedLibrary().toStdString() << std::endl;
  dlclose(library);
  return 0;
}

const QString kWorking = QStringLiteral("version=6 model=qv-orlen write=1 check=1 chunks=1");
const QString kNothing = QStringLiteral("version=65535 model= write=0 check=0 chunks=0");

}  // namespace

class TestSerialLibrary : public QObject {
  Q_OBJECT
 private slots:
  void loadingPath_data();
  void loadingPath();
  void wakeUpConfigurationWithInstalledLibrary();
};

// Rows: what LIBSERIALPORT_PATH holds, the ports listed (the real library lists whatever this
// machine has), what the exchanges give, which file ends up loaded, and the one console line that
// explains it.
void TestSerialLibrary::loadingPath_data() {
  const QFileInfo library(QStringLiteral(QVSIM_LIBRARY));
  const QString simulator = library.canonicalFilePath();
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("ports");
  QTest::addColumn<QString>("output");
  QTest::addColumn<QString>("loaded");
  QTest::addColumn<QString>("console");
  const QString simulated = QStringLiteral("ports=/dev/ttyACM0");
  QTest::newRow("library file") << library.absoluteFilePath() << simulated << kWorking << simulator << QString();
  QTest::newRow("folder holding it") << library.absolutePath() << simulated << kWorking << simulator << QString();
  // A stale variable does not hide the real devices: the system's library is searched for.
  QTest::newRow("path that does not exist")
      << QStringLiteral("/nonexistent/libserialport.so.0") << QString() << kNothing << QStringLiteral("system")
      << QStringLiteral("LIBSERIALPORT_PATH names no file or folder: /nonexistent/libserialport.so.0");
  QTest::newRow("not a serial library") << QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1")
                                        << QStringLiteral("ports=") << kNothing << QString()
                                        << QStringLiteral("no serial ports are available");
}

void TestSerialLibrary::loadingPath() {
  QFETCH(QString, path);
  QFETCH(QString, ports);
  QFETCH(QString, output);
  QFETCH(QString, loaded);
  QFETCH(QString, console);
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("devices.json"));
  QFile file(config);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(QJsonDocument(QJsonObject{{"ports", QJsonArray{QJsonObject{{"name", "/dev/ttyACM0"},
                                                                        {"manufacturer", "Arduino LLC"},
                                                                        {"model", "qv-orlen"},
                                                                        {"version", 6}}}}})
                 .toJson());
  file.close();

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LIBSERIALPORT_PATH"), path);
  env.insert(QStringLiteral("QVSIM_CONFIG"), config);
  child.setProcessEnvironment(env);
  // The real library talks to no port of this machine: it is given a name that no port has.
  const QString port = loaded == QLatin1String("system") ? QStringLiteral("/dev/qvtest-no-such-port")
                                                         : QStringLiteral("/dev/ttyACM0");
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), port});
  QVERIFY(child.waitForFinished(30000));
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 0);
  const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u'\n');
  QCOMPARE(lines.size(), 3);
  if (!ports.isEmpty()) QCOMPARE(lines[0], ports);
  QCOMPARE(lines[1], output);
  const QString mapped = lines[2].mid(int(qstrlen("loaded=")));
  if (loaded == QLatin1String("system")) {
    // The library search found the installed library, not the simulator.
    QVERIFY2(QFileInfo(mapped).fileName().startsWith(QStringLiteral("libserialport.so.0")), qPrintable(mapped));
    QVERIFY(QFileInfo(mapped).canonicalFilePath() != QFileInfo(QStringLiteral(QVSIM_LIBRARY)).canonicalFilePath());
  } else {
    QCOMPARE(QFileInfo(mapped).canonicalFilePath(), loaded);
  }
  // Whatever went wrong with the library is said once, clearly; nothing is said when all is well.
  const QString stderrText = QString::fromUtf8(child.readAllStandardError());
  for (const QString &line : {QStringLiteral("LIBSERIALPORT_PATH names no file or folder"),
                              QStringLiteral("no serial ports are available")})
    QCOMPARE(stderrText.count(line), console.contains(line) ? 1 : 0);
  if (!console.isEmpty()) QVERIFY2(stderrText.contains(console), qPrintable(stderrText));
}

// The installed library leaves XON/XOFF out of the fields a new configuration leaves as they are:
// that field keeps whatever the allocator put there. The child's allocator fills every new block
// with 0x42 (glibc through MALLOC_PERTURB_, AddressSanitizer through malloc_fill_byte), a value the
// library refuses as a setting; the wake-up's configuration must hold "leave as is" there all the
// same.
void TestSerialLibrary::wakeUpConfigurationWithInstalledLibrary() {
  const QString installed = QStringLiteral("/usr/lib/x86_64-linux-gnu/libserialport.so.0");
  QVERIFY2(QFileInfo::exists(installed), "the serial library package is not installed");
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LIBSERIALPORT_PATH"), installed);
  env.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("189"));
  // A block taken back from the thread cache is not filled again: keep every block on the filling path.
  env.insert(QStringLiteral("GLIBC_TUNABLES"), QStringLiteral("glibc.malloc.tcache_count=0"));
  const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
  env.insert(QStringLiteral("ASAN_OPTIONS"),
             (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("malloc_fill_byte=66"));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--wake-config")});
  QVERIFY(child.waitForFinished(30000));
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
  const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u'\n');
  QCOMPARE(lines.size(), 3);
  QCOMPARE(QFileInfo(lines[2].mid(int(qstrlen("loaded=")))).canonicalFilePath(),
           QFileInfo(installed).canonicalFilePath());
  // The fill reached the library's allocation: without the program's own setting the field is garbage.
  QCOMPARE(lines[0], QStringLiteral("new: baudrate=-1 bits=-1 parity=-1 stopbits=-1 rts=-1 cts=-1 dtr=-1 dsr=-1 "
                                    "xon_xoff=1111638594"));
  QCOMPARE(lines[1], QStringLiteral("wake-up: baudrate=9600 bits=8 parity=0 stopbits=1 rts=-1 cts=-1 dtr=1 dsr=-1 "
                                    "xon_xoff=-1"));
}

int main(int argc, char *argv[]) {
  qvtest::prepareEnvironment();
  QApplication app(argc, argv);
  qvtest::prepareApplication(app);
  if (argc > 2 && QByteArray(argv[1]) == "--child") return childMain(QString::fromLocal8Bit(argv[2]));
  if (argc > 1 && QByteArray(argv[1]) == "--wake-config") return configChildMain();
  TestSerialLibrary tc;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&tc, argc, argv);
}
#include "tst_serialLibrary.moc"
