// Whole-file reading and writing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The whole file as UTF-8 text; the empty text when there is no such file.
QString ReadFile(const QString &path);

// The lines of a text: a line ends at a line feed, a carriage return or both; a final line end
// gives no empty last line.
QStringList textLines(const QString &text);

// Whether a name the user typed may name a file in one of the program's folders: not empty after
// trimming, not "." nor "..", no path separator ("/" or "\"), no control character. Nothing may
// land outside the folder.
bool fileNameAllowed(const QString &name);

// Writes the whole file at once: the old content stays intact until the new one is complete
// on disk. False when it could not be written.
bool writeWholeFile(const QString &path, const QByteArray &content);
