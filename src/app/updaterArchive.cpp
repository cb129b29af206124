// The updater archive: fetch, check, unpack.
#include "app/updaterArchive.h"

#include <JlCompress.h>
#include <quazip.h>
#include <quazipfileinfo.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <memory>

#include "common/console.h"
#include "common/delay.h"
#include "common/files.h"
#include "common/folders.h"
#include "common/web.h"

QStringList updaterPrograms() {
  return {QStringLiteral("avrdude"), QStringLiteral("dfu-util")};
}

QStringList updaterFiles() {
  return updaterPrograms() << QStringLiteral("avrdude.conf");
}

int updaterFileCount(const QStringList &entryNames) {
  int count = 0;
  for (const QString &name : updaterFiles())
    if (entryNames.contains(name)) ++count;
  return count;
}

bool digestMatches(const QByteArray &archive, const QByteArray &digestText) {
  // Also takes the "digest  file name" lines of sha256sum.
  const QList<QByteArray> words = digestText.simplified().split(' ');
  const QByteArray published = words.value(0).toLower();
  if (published.size() != 64) return false;
  return QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex() == published;
}

namespace {

// A link in the archive could point the entries after it out of the folder; the updater has no
// use for links.
bool holdsLinks(const QString &zipPath) {
  QuaZip zip(zipPath);
  if (!zip.open(QuaZip::mdUnzip)) return true;
  const QList<QuaZipFileInfo64> entries = zip.getFileInfoList64();
  zip.close();
  for (const QuaZipFileInfo64 &entry : entries)
    if (entry.isSymbolicLink()) return true;
  return false;
}

QString describe(UpdaterInstall outcome) {
  switch (outcome) {
    case UpdaterInstall::installed:
      return QStringLiteral("installed");
    case UpdaterInstall::badDigest:
      return QStringLiteral("digest missing or not matching");
    case UpdaterInstall::notStored:
      return QStringLiteral("archive not stored");
    case UpdaterInstall::badArchive:
      return QStringLiteral("archive not unpacked");
  }
  return QString();
}

}  // namespace

UpdaterInstall installUpdater(const QByteArray &archive, const QByteArray &digestText, const QString &folder) {
  const QString zipPath = folder + QStringLiteral("/updater.zip");
  if (!digestMatches(archive, digestText)) {
    QFile::remove(zipPath);
    return UpdaterInstall::badDigest;
  }
  if (!makeFolder(folder) || !writeWholeFile(zipPath, archive)) return UpdaterInstall::notStored;
  if (holdsLinks(zipPath)) return UpdaterInstall::badArchive;

  // extractDir skips entries whose path leaves the folder ("../x", "/x"); what came out is checked
  // all the same.
  const QString inside = QDir::cleanPath(QDir(folder).absolutePath()) + u'/';
  const QStringList extracted = JlCompress::extractDir(zipPath, folder);
  if (extracted.isEmpty()) return UpdaterInstall::badArchive;
  for (const QString &path : extracted)
    if (!QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(inside)) return UpdaterInstall::badArchive;

  for (const QString &name : updaterFiles()) {
    const QFileInfo file(folder + u'/' + name);
    if (!file.isFile() || file.isSymLink()) return UpdaterInstall::badArchive;
  }
  for (const QString &name : updaterPrograms()) {
    QFile program(folder + u'/' + name);
    const QFile::Permissions run = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    if (!program.setPermissions(program.permissions() | run)) return UpdaterInstall::badArchive;
  }
  return UpdaterInstall::installed;
}

QCoro::Task<bool> fetchUpdater(QString folder) {
  const Download archive = co_await downloadData(web::downloadUrl(QString::fromLatin1(updaterArchivePath)));
  if (!archive.ok) {
    // An error page is no archive: nothing is stored.
    if (archive.status) console(QStringLiteral("error: updater archive, status %1").arg(archive.status));
    co_return false;
  }
  const Download digest = co_await downloadData(web::serverUrl(QString::fromLatin1(updaterDigestPath)));
  const QByteArray digestText = digest.ok ? digest.body : QByteArray();

  // Hashing and unpacking a few megabytes would stall the window: they run on a worker.
  UpdaterInstall outcome = UpdaterInstall::badArchive;
  std::unique_ptr<QThread> worker(QThread::create(
      [&outcome, &archive, &digestText, folder] { outcome = installUpdater(archive.body, digestText, folder); }));
  // Started from the event loop, so the wait below is in place before the worker can finish.
  QTimer::singleShot(0, worker.get(), [started = worker.get()] { started->start(); });
  co_await signalOrTimeout(worker.get(), &QThread::finished);
  worker->wait();
  if (outcome != UpdaterInstall::installed) console(QStringLiteral("error: updater ") + describe(outcome));
  co_return outcome == UpdaterInstall::installed;
}
