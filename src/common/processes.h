// Running external programs directly (no shell), awaited.
#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace processLimits {
// A program still running after this long is stopped and counts as failed.
inline constexpr int runMs = 5 * 60 * 1000;
}  // namespace processLimits

// The program's exit code (printed on the console); 1 when it could not be run.
QCoro::Task<int> terminalProcess(QString program, QStringList arguments);

// The program's standard output; the error's text when it could not be run.
QCoro::Task<QString> terminalProcessString(QString program, QStringList arguments);
