// Diagnostic lines for the console; nothing in the program reads them back.
#pragma once

#include <QDebug>
#include <QString>

inline void console(const QString &line) { qInfo().noquote() << line; }
