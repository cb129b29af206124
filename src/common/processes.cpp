// Child processes through QProcess.
#include "common/processes.h"

#include "common/console.h"

#include "common/delay.h"

#include <QProcess>

namespace {

// Runs the program to its end; the error's text when it could not be started or did not end.
QCoro::Task<QString> run(QProcess &process, const QString &program, const QStringList &arguments) {
  process.setProgram(program);
  process.setArguments(arguments);
  // ReadOnly leaves the child's standard input closed for writing.
  process.start(QIODevice::ReadOnly);
  // A program that cannot be started leaves the starting state without ever running.
  while (process.state() == QProcess::Starting) co_await signalOrTimeout(&process, &QProcess::stateChanged);
  // FailedToStart is checked only when the process is not running, so a program that started and
  // ended at once goes on to the exit checks.
  if (process.state() != QProcess::Running && process.error() == QProcess::FailedToStart)
    co_return process.errorString();
  // A program that has already ended skips the wait; otherwise it gets runMs, five minutes.
  const bool finished = process.state() == QProcess::NotRunning ||
                        co_await signalOrTimeout(&process, &QProcess::finished, std::chrono::milliseconds(processLimits::runMs));
  if (!finished) {
    process.kill();
    // After kill, up to one second is allowed for the end before the timeout text is returned.
    co_await signalOrTimeout(&process, &QProcess::finished, std::chrono::milliseconds(1000));
    co_return QStringLiteral("%1 did not end within %2 s").arg(program).arg(processLimits::runMs / 1000);
  }
  // Only a crash is an error here; a normal exit with any code, zero or not, gives the empty text.
  if (process.exitStatus() == QProcess::CrashExit) co_return process.errorString();
  co_return QString();
}

}  // namespace

QCoro::Task<int> terminalProcess(QString program, QStringList arguments) {
  QProcess process;
  // Both output channels go straight to this program's own terminal, so nothing is captured.
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  const QString error = co_await run(process, program, arguments);
  if (!error.isEmpty()) {
    console(QStringLiteral("error: ") + error);
    co_return 1;
  }
  // Only a program that ran reaches this line. Its own exit code may also be 1, the value used for
  // failure.
  const int code = process.exitCode();
  console(QString::number(code));
  co_return code;
}

QCoro::Task<QString> terminalProcessString(QString program, QStringList arguments) {
  QProcess process;
  // Only standard error is forwarded; standard output stays buffered for the read below.
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const QString error = co_await run(process, program, arguments);
  if (!error.isEmpty()) {
    console(QStringLiteral("error: ") + error);
    // The error text takes the place of the output.
    co_return error;
  }
  co_return QString::fromUtf8(process.readAllStandardOutput());
}
