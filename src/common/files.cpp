// Whole-file reading and writing.
#include "common/files.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

QString ReadFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

QStringList textLines(const QString &text) {
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = text.split(lineEnd);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool fileNameAllowed(const QString &name) {
  // Only "." and ".." themselves lead out of the folder; dots inside a name ("v1..2") are plain characters.
  if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (const QChar c : name)
    if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) return false;
  return true;
}

bool writeWholeFile(const QString &path, const QByteArray &content) {
  QSaveFile file(path);
  // Unbuffered, so a disk that fills up shows as a short write here: a buffered write would only
  // fail at commit time, and Qt commits the truncated file anyway.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (file.write(content) != content.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
