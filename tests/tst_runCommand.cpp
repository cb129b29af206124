// The README's run command as a new user runs it on a machine without a display: scripts/run
// builds the optimised program, starts it on a virtual X display against the bundled simulator,
// and the program identifies every simulated device and stays up until it is ended.
#include "qvtest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <unistd.h>

namespace {

// The simulated devices of sim/devices.json that the identification reaches, and the queries every
// one of them must have heard; /dev/ttyS0 has no USB strings and is never asked anything.
const QStringList kDevicePorts = {QStringLiteral("/dev/ttyACM0"), QStringLiteral("/dev/ttyACM1"),
                                  QStringLiteral("/dev/ttyACM2"), QStringLiteral("/dev/ttyACM3"),
                                  QStringLiteral("/dev/ttyACM4"), QStringLiteral("/dev/ttyACM5")};
const QStringList kIdentification = {QStringLiteral("ready;"), QStringLiteral("version;"),
                                     QStringLiteral("direction;")};

// Ends the whole process group that the run command started (the script, the virtual display and
// the program), also when a check fails half-way.
struct GroupGuard {
  QProcess &process;
  ~GroupGuard() {
    if (process.state() == QProcess::NotRunning) return;
    ::kill(-pid_t(process.processId()), SIGKILL);
    process.waitForFinished(5000);
  }
};

QStringList logLines(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool identifiedAll(const QStringList &lines) {
  for (const QString &port : kDevicePorts)
    for (const QString &query : kIdentification)
      if (!lines.contains(port + u' ' + query)) return false;
  return true;
}

}  // namespace

class TestRunCommand : public QObject {
  Q_OBJECT
 private slots:
  void startsAndIdentifiesTheSimulatedDevices();
};

void TestRunCommand::startsAndIdentifiesTheSimulatedDevices() {
  QTemporaryDir scratch;
  QVERIFY(scratch.isValid());
  const QString log = scratch.filePath(QStringLiteral("commands.log"));

  // A user's shell: no display, no serial library named, nothing of the test set-up.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LIBSERIALPORT_PATH", "QVSIM_CONFIG",
                           "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
    env.remove(QString::fromLatin1(name));
  env.insert(QStringLiteral("QVSIM_LOG"), log);
  // The maker's server is out of reach in a test: a closed local port answers at once.
  env.insert(QStringLiteral("QVDESK_SERVER"), QStringLiteral("http://127.0.0.1:9"));

  QProcess run;
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.setChildProcessModifier([] { ::setsid(); });
  GroupGuard guard{run};
  run.start(QStringLiteral(QVTEST_SOURCE_DIR "/../scripts/run"), {});
  QVERIFY2(run.waitForStarted(10000), qPrintable(run.errorString()));

  // scripts/test builds the program beforehand; run alone, the command may still have to build it.
  QString output;
  const bool identified = qvtest::runUntil(
      [&] {
        output += QString::fromLocal8Bit(run.readAll());
        return identifiedAll(logLines(log)) || run.state() == QProcess::NotRunning;
      },
      480000);
  output += QString::fromLocal8Bit(run.readAll());
  QVERIFY2(identified && run.state() == QProcess::Running, qPrintable(output));
  QVERIFY2(identifiedAll(logLines(log)), qPrintable(logLines(log).join(u'\n')));
  QVERIFY2(output.contains(QStringLiteral("qvdesk: using the device simulator")), qPrintable(output));
  QVERIFY2(output.contains(QStringLiteral("running on a virtual X display")), qPrintable(output));
  for (const QString &line : logLines(log)) QVERIFY2(!line.startsWith(QStringLiteral("/dev/ttyS0 ")), qPrintable(line));

  // It keeps running: nothing ends it but the user.
  QVERIFY(!qvtest::runUntil([&] { return run.state() == QProcess::NotRunning; }, 3000));
  ::kill(-pid_t(run.processId()), SIGTERM);
  QVERIFY(run.waitForFinished(15000));
}

QV_TEST_MAIN(TestRunCommand)
#include "tst_runCommand.moc"
