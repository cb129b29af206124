// Loading the serial library from LIBSERIALPORT_PATH: a file, a folder, or a wrong path that leaves
// the program running without ports.
#include "qvtest.h"
#include "serial/serialLink.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <iostream>

namespace {

// The child's part: list the ports and try every exchange kind, then print what came out.
int childMain() {
  const QStringList ports = availablePorts();
  const QString port = ports.value(0, QStringLiteral("/dev/ttyACM0"));
  const SerialPortPtr object = makeSerialPort(port);
  int chunks = 0;
  qvtest::await(TempForUno4(object));
  const int version = qvtest::await(paramUpdate(object, QStringLiteral("version;")));
  const QString model = qvtest::await(paramUpdateStr(object));
  const bool written = qvtest::await(SerialWrite(port, QStringLiteral("complete;")));
  const bool checked = qvtest::await(SerialWriteCheck(3, port, QStringLiteral("14201;")));
  qvtest::await(deviceDataFetch(object, QStringLiteral("read100;"), [&](const QString &) { ++chunks; }));
  std::cout << "ports=" << ports.join(u',').toStdString() << " version=" << version
            << " model=" << model.toStdString() << " write=" << written << " check=" << checked
            << " chunks=" << (chunks > 0) << std::endl;
  return 0;
}

}  // namespace

class TestSerialLibrary : public QObject {
  Q_OBJECT
 private slots:
  void loadingPath_data();
  void loadingPath();
};

void TestSerialLibrary::loadingPath_data() {
  const QFileInfo library(QStringLiteral(QVSIM_LIBRARY));
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("output");
  const QString working = QStringLiteral("ports=/dev/ttyACM0 version=6 model=qv-orlen write=1 check=1 chunks=1");
  QTest::newRow("library file") << library.absoluteFilePath() << working;
  QTest::newRow("folder holding it") << library.absolutePath() << working;
  QTest::newRow("wrong path") << QStringLiteral("/nonexistent/libserialport.so.0")
                              << QStringLiteral("ports= version=65535 model= write=0 check=0 chunks=0");
  QTest::newRow("not a serial library") << QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1")
                                        << QStringLiteral("ports= version=65535 model= write=0 check=0 chunks=0");
}

void TestSerialLibrary::loadingPath() {
  QFETCH(QString, path);
  QFETCH(QString, output);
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
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
  QVERIFY(child.waitForFinished(30000));
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 0);
  QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), output);
  // A library that cannot be used is said once, clearly.
  const QString console = QString::fromUtf8(child.readAllStandardError());
  QCOMPARE(console.count(QStringLiteral("no serial ports are available")), output.startsWith(QStringLiteral("ports=/dev")) ? 0 : 1);
}

int main(int argc, char *argv[]) {
  qvtest::prepareEnvironment();
  QApplication app(argc, argv);
  qvtest::prepareApplication(app);
  if (argc > 1 && QByteArray(argv[1]) == "--child") return childMain();
  TestSerialLibrary tc;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&tc, argc, argv);
}
#include "tst_serialLibrary.moc"
