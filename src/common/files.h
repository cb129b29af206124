// Whole-file reading and writing.
#pragma once

#include <QByteArray>
#include <QString>

// The whole file as UTF-8 text; the empty text when there is no such file.
QString ReadFile(const QString &path);

// Writes the whole file at once: the old content stays intact until the new one is complete
// on disk. False when it could not be written.
bool writeWholeFile(const QString &path, const QByteArray &content);
