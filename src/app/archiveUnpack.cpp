// Unpacking a ZIP archive entry by entry.
#include "app/archiveUnpack.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <unzip.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <optional>

#include "common/console.h"

namespace {

// File types in the upper half of an entry's external attributes, as a Unix zip tool writes them.
constexpr quint32 typeMask = 0170000;
constexpr quint32 regularType = 0100000;
constexpr quint32 folderType = 0040000;
constexpr quint32 linkType = 0120000;

struct Entry {
  QString path;  // relative, cleaned; empty when the entry is left out
  bool folder = false;
  QFile::Permissions permissions;
};

// The entry's path inside the folder; the empty text for a name that would leave it.
QString insidePath(const QString &name) {
  const QString cleaned = QDir::cleanPath(name);
  if (cleaned.isEmpty() || cleaned == QLatin1String(".") || cleaned == QLatin1String("..") ||
      cleaned.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(cleaned))
    return QString();
  return cleaned;
}

// The checked entry, or nothing when the archive must be refused for it.
std::optional<Entry> checkedEntry(const QuaZipFileInfo64 &info) {
  const quint32 type = (info.externalAttr >> 16) & typeMask;
  if (info.isSymbolicLink() || type == linkType) {
    console(QStringLiteral("error: the archive holds a link: ") + info.name);
    return std::nullopt;
  }
  if (type != 0 && type != regularType && type != folderType) {
    console(QStringLiteral("error: the archive holds a special file: ") + info.name);
    return std::nullopt;
  }
  Entry entry;
  entry.path = insidePath(info.name);
  if (entry.path.isEmpty()) console(QStringLiteral("error: left out an entry outside the folder: ") + info.name);
  entry.folder = type == folderType || info.name.endsWith(u'/');
  // Archives made elsewhere carry no Unix permissions; their files keep the default ones.
  if ((info.externalAttr >> 16) & 0777) entry.permissions = info.getPermissions();
  return entry;
}

// The whole listing, each entry checked; nothing when it cannot be read to its end or holds an
// entry that refuses the archive.
std::optional<QList<Entry>> checkedListing(QuaZip &zip) {
  QList<Entry> entries;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info)) return std::nullopt;
    const std::optional<Entry> entry = checkedEntry(info);
    if (!entry) return std::nullopt;
    entries << *entry;
  }
  // The end record's count is what the archive claims; a listing that stops short of it was cut.
  if (zip.getZipError() != UNZ_OK || entries.size() != zip.getEntriesCount()) {
    console(QStringLiteral("error: the archive's listing cannot be read to its end"));
    return std::nullopt;
  }
  return entries;
}

Unpacked writeEntry(QuaZip &zip, const Entry &entry, const QString &folder) {
  const QString target = folder + u'/' + entry.path;
  if (entry.folder) return QDir().mkpath(target) ? Unpacked::done : Unpacked::notWritten;
  if (!QDir().mkpath(QFileInfo(target).path())) return Unpacked::notWritten;
  QuaZipFile source(&zip);
  if (!source.open(QIODevice::ReadOnly)) return Unpacked::refused;
  QFile file(target);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Unpacked::notWritten;
  char chunk[64 * 1024];
  for (qint64 n; (n = source.read(chunk, sizeof chunk)) > 0;)
    if (file.write(chunk, n) != n) return Unpacked::notWritten;
  source.close();
  // A wrong checksum or a broken stream shows when the entry is closed.
  if (source.getZipError() != UNZ_OK) return Unpacked::refused;
  if (!file.flush()) return Unpacked::notWritten;
  if (entry.permissions.toInt()) file.setPermissions(entry.permissions | QFile::ReadOwner | QFile::WriteOwner);
  return Unpacked::done;
}

// Makes the path a real folder: a link or file standing there goes first (the link itself, not
// what it points at).
bool realFolder(const QString &path) {
  const QFileInfo info(path);
  if (info.isDir() && !info.isSymLink()) return true;
  if ((info.isSymLink() || info.exists()) && !QFile::remove(path)) return false;
  return QDir().mkdir(path);
}

}  // namespace

Unpacked unpackArchive(const QByteArray &archive, const QString &folder) {
  QBuffer buffer;
  buffer.setData(archive);
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdUnzip)) return Unpacked::refused;
  const std::optional<QList<Entry>> entries = checkedListing(zip);
  if (!entries) return Unpacked::refused;
  qsizetype index = 0;
  for (bool more = zip.goToFirstFile(); more && index < entries->size(); more = zip.goToNextFile(), ++index) {
    const Entry &entry = entries->at(index);
    if (entry.path.isEmpty()) continue;
    const Unpacked written = writeEntry(zip, entry, folder);
    if (written != Unpacked::done) return written;
  }
  return index == entries->size() ? Unpacked::done : Unpacked::refused;
}

bool moveEntries(const QString &from, const QString &into) {
  QStringList paths;
  QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) paths << QDir(from).relativeFilePath(it.next());
  // A folder comes before what it holds.
  paths.sort();
  if (!QDir().mkpath(into)) return false;
  for (const QString &path : std::as_const(paths)) {
    const QString source = from + u'/' + path;
    const QString target = into + u'/' + path;
    if (QFileInfo(source).isDir()) {
      if (!realFolder(target)) return false;
      continue;
    }
    const QFileInfo there(target);
    if (there.isDir() && !there.isSymLink()) {
      if (!QDir(target).removeRecursively()) return false;
    } else if ((there.isSymLink() || there.exists()) && !QFile::remove(target)) {
      return false;
    }
    if (!QFile::rename(source, target)) return false;
  }
  return true;
}
