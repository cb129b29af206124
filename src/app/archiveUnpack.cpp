// Unpacking a ZIP archive entry by entry.
#include "app/archiveUnpack.h"

#include <bzlib.h>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <unzip.h>
#include <zlib.h>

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
  // What the listing declares of its data.
  quint64 size = 0;
  quint32 crc = 0;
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
  entry.size = info.uncompressedSize;
  entry.crc = info.crc;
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
  // Each size capped, so that huge claims cannot wrap the sum.
  quint64 declared = 0;
  for (const Entry &entry : std::as_const(entries))
    if (!entry.path.isEmpty() && !entry.folder) declared += qMin(entry.size, quint64(maxUnpackedBytes) + 1);
  if (declared > quint64(maxUnpackedBytes)) {
    console(QStringLiteral("error: the archive declares more than %1 bytes").arg(maxUnpackedBytes));
    return std::nullopt;
  }
  return entries;
}

Unpacked refusedEntry(const Entry &entry, const char *why) {
  console(QStringLiteral("error: the archive's entry ") + entry.path + u' ' + QLatin1String(why));
  return Unpacked::refused;
}

// The ZIP compression methods whose entries are unpacked.
constexpr int storedMethod = 0;
constexpr int deflateMethod = Z_DEFLATED;
constexpr int bzip2Method = 12;

// An entry's data as the archive holds it, read raw and decompressed here when packed (inflated
// with zlib, or bzip2 decompressed with libbz2): minizip checks the CRC only once the declared size
// has been read to its end, stops inflating at the declared size, and forgets a read error when the
// entry is closed.
class EntryData {
 public:
  EntryData(QuaZipFile &source, int method) : source(source), method(method) {
    if (method == deflateMethod) broken = inflateInit2(&inflater, -MAX_WBITS) != Z_OK;
    if (method == bzip2Method) broken = BZ2_bzDecompressInit(&bunzipper, 0, 0) != BZ_OK;
  }
  ~EntryData() {
    if (method == deflateMethod) inflateEnd(&inflater);
    if (method == bzip2Method) BZ2_bzDecompressEnd(&bunzipper);
  }
  EntryData(const EntryData &) = delete;
  EntryData &operator=(const EntryData &) = delete;

  // Up to size bytes; 0 at the end, -1 for a read error, a stream that is broken or cut short, or
  // anything after the stream's end.
  qint64 read(char *data, qint64 size) {
    if (broken) return -1;
    if (method == storedMethod) return source.read(data, size);
    out = data;
    outLeft = unsigned(size);
    // The decompressor gives out what it holds before more is read: it may have taken in the last
    // of the input with bytes still to come when the chunk before was full.
    while (outLeft > 0 && !ended) {
      const Step step = decode();
      if (step == Step::broken) return fail();
      ended = step == Step::ended;
      if (outLeft > 0 && !ended && inLeft == 0) {
        const qint64 n = source.read(input, sizeof input);
        if (n <= 0) return fail();
        in = input;
        inLeft = unsigned(n);
      }
    }
    const qint64 produced = size - qint64(outLeft);
    if (ended && produced == 0 && (inLeft > 0 || source.read(input, 1) != 0)) return fail();
    return produced;
  }

 private:
  enum class Step { going, ended, broken };

  // Feeds the decompressor from in and lets it fill out, moving both on.
  Step decode() {
    if (method == deflateMethod) {
      inflater.next_in = reinterpret_cast<Bytef *>(in);
      inflater.avail_in = inLeft;
      inflater.next_out = reinterpret_cast<Bytef *>(out);
      inflater.avail_out = outLeft;
      const int result = inflate(&inflater, Z_NO_FLUSH);
      in = reinterpret_cast<char *>(inflater.next_in);
      inLeft = inflater.avail_in;
      out = reinterpret_cast<char *>(inflater.next_out);
      outLeft = inflater.avail_out;
      // Z_BUF_ERROR: nothing to do without more input.
      if (result == Z_STREAM_END) return Step::ended;
      return result == Z_OK || result == Z_BUF_ERROR ? Step::going : Step::broken;
    }
    bunzipper.next_in = in;
    bunzipper.avail_in = inLeft;
    bunzipper.next_out = out;
    bunzipper.avail_out = outLeft;
    const int result = BZ2_bzDecompress(&bunzipper);
    in = bunzipper.next_in;
    inLeft = bunzipper.avail_in;
    out = bunzipper.next_out;
    outLeft = bunzipper.avail_out;
    return result == BZ_STREAM_END ? Step::ended : result == BZ_OK ? Step::going : Step::broken;
  }

  qint64 fail() {
    broken = true;
    return -1;
  }

  QuaZipFile &source;
  const int method;
  z_stream inflater{};
  bz_stream bunzipper{};
  char *in = nullptr;
  unsigned inLeft = 0;
  char *out = nullptr;
  unsigned outLeft = 0;
  bool ended = false;
  bool broken = false;
  char input[16 * 1024];
};

// The entry written into the folder, its data checked to the last byte against what the listing
// declares; written counts the bytes of the whole archive.
Unpacked writeEntry(QuaZip &zip, const Entry &entry, const QString &folder, qint64 &written) {
  const QString target = folder + u'/' + entry.path;
  if (entry.folder) return QDir().mkpath(target) ? Unpacked::done : Unpacked::notWritten;
  if (!QDir().mkpath(QFileInfo(target).path())) return Unpacked::notWritten;
  QuaZipFile source(&zip);
  int method = 0;
  if (!source.open(QIODevice::ReadOnly, &method, nullptr, true)) return refusedEntry(entry, "cannot be opened");
  // minizip itself opens no other method; one built to open more must still not pass them on raw.
  if (method != storedMethod && method != deflateMethod && method != bzip2Method)
    return refusedEntry(entry, "is packed in an unknown way");
  QFile file(target);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Unpacked::notWritten;
  EntryData data(source, method);
  qint64 count = 0;
  uLong crc = crc32(0, nullptr, 0);
  char chunk[64 * 1024];
  for (qint64 n; (n = data.read(chunk, sizeof chunk)) != 0;) {
    if (n < 0) return refusedEntry(entry, "cannot be read to its end");
    // Stopped before a byte more is written than the entry declares or the archive may take.
    if (quint64(count + n) > entry.size) return refusedEntry(entry, "holds more than it declares");
    if (written + n > maxUnpackedBytes) return refusedEntry(entry, "takes the archive past its bound");
    count += n;
    written += n;
    crc = crc32(crc, reinterpret_cast<const Bytef *>(chunk), uInt(n));
    if (file.write(chunk, n) != n) return Unpacked::notWritten;
  }
  if (quint64(count) != entry.size) return refusedEntry(entry, "holds less than it declares");
  if (crc != entry.crc) return refusedEntry(entry, "does not match its CRC");
  source.close();
  if (source.getZipError() != UNZ_OK) return refusedEntry(entry, "cannot be closed");
  if (!file.flush()) return Unpacked::notWritten;
  // The programs in the folder are run: no one but the owner may change a file of it, whatever
  // mode the entry carries or the umask gave the new file.
  const QFile::Permissions mode =
      entry.permissions.toInt() ? entry.permissions | QFile::ReadOwner | QFile::WriteOwner : file.permissions();
  if (!file.setPermissions(mode & ~(QFile::WriteGroup | QFile::WriteOther))) return Unpacked::notWritten;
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
  qint64 written = 0;
  for (bool more = zip.goToFirstFile(); more && index < entries->size(); more = zip.goToNextFile(), ++index) {
    const Entry &entry = entries->at(index);
    if (entry.path.isEmpty()) continue;
    const Unpacked outcome = writeEntry(zip, entry, folder, written);
    if (outcome != Unpacked::done) return outcome;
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
