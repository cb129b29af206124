// The updater archive: fetch, check, unpack.
#include "app/updaterArchive.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <memory>

#include "app/archiveUnpack.h"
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

bool updaterSourceAllowed(const QUrl &url) {
  if (url.scheme() == QLatin1String("https")) return true;
  if (url.scheme() != QLatin1String("http")) return false;
  if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(url.host());
  return !address.isNull() && address.isLoopback();
}

namespace {

QString describe(UpdaterInstall outcome) {
  switch (outcome) {
    case UpdaterInstall::installed:
      return QStringLiteral("installed");
    case UpdaterInstall::badDigest:
      return QStringLiteral("digest not matching");
    case UpdaterInstall::notStored:
      return QStringLiteral("not stored");
    case UpdaterInstall::badArchive:
      return QStringLiteral("archive not unpacked");
  }
  return QString();
}

// The archive unpacked, checked and given its run bits in the staging folder.
UpdaterInstall stage(const QByteArray &archive, const QString &staging) {
  switch (unpackArchive(archive, staging)) {
    case Unpacked::done:
      break;
    case Unpacked::refused:
      return UpdaterInstall::badArchive;
    case Unpacked::notWritten:
      return UpdaterInstall::notStored;
  }
  const QString kept = staging + QStringLiteral("/updater.zip");
  if (!writeWholeFile(kept, archive)) return UpdaterInstall::notStored;
  // Like the unpacked files: writable by its owner alone, whatever the umask.
  if (!QFile::setPermissions(kept, QFile::permissions(kept) & ~(QFile::WriteGroup | QFile::WriteOther)))
    return UpdaterInstall::notStored;
  for (const QString &name : updaterFiles()) {
    const QFileInfo file(staging + u'/' + name);
    if (!file.isFile()) return UpdaterInstall::badArchive;
  }
  for (const QString &name : updaterPrograms()) {
    QFile program(staging + u'/' + name);
    const QFile::Permissions run = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    if (!program.setPermissions(program.permissions() | run)) return UpdaterInstall::notStored;
  }
  return UpdaterInstall::installed;
}

// The fetch under way: the calls made meanwhile wait for its marker to go.
struct RunningFetch {
  std::unique_ptr<QObject> marker = std::make_unique<QObject>();
  bool installed = false;
};
std::shared_ptr<RunningFetch> runningFetch;

// The first address and every redirect alike: a loopback server must not hand the fetch on to
// another computer over plain HTTP.
bool sourceChecked(const QUrl &url) {
  if (updaterSourceAllowed(url)) return true;
  console(QStringLiteral("error: the update tool is fetched only over HTTPS or from this computer, not from ") +
          url.toString(QUrl::RemoveQuery));
  return false;
}

QCoro::Task<bool> fetchAndInstall(QString folder) {
  const QUrl archiveUrl = web::downloadUrl(QString::fromLatin1(updaterArchivePath));
  if (!sourceChecked(archiveUrl)) co_return false;
  const Download archive = co_await downloadData(archiveUrl, sourceChecked);
  if (!archive.ok) {
    // An error page is no archive: nothing is stored.
    if (archive.status) console(QStringLiteral("error: updater archive, status %1").arg(archive.status));
    co_return false;
  }
  // A published digest must match; a server that publishes none (404) leaves the archive unchecked. A
  // redirect refused is a failure, not "none published".
  const Download digest = co_await downloadData(web::serverUrl(QString::fromLatin1(updaterDigestPath)), sourceChecked);
  std::optional<QByteArray> digestText;
  if (digest.ok) {
    digestText = digest.body;
  } else if (digest.status == 404) {
    console(QStringLiteral("no digest published for the update tool"));
  } else {
    console(QStringLiteral("error: updater digest, status %1").arg(digest.status));
    co_return false;
  }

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

}  // namespace

UpdaterInstall installUpdater(const QByteArray &archive, const std::optional<QByteArray> &digestText,
                              const QString &folder) {
  const QString zipPath = folder + QStringLiteral("/updater.zip");
  // An archive from an earlier fetch must not outlive a refused one.
  auto dropArchive = qScopeGuard([&zipPath] { QFile::remove(zipPath); });
  if (digestText && !digestMatches(archive, *digestText)) return UpdaterInstall::badDigest;
  // Unpacked into a folder of its own beside the updater folder, and moved in only when whole.
  const QString parent = QFileInfo(folder).absolutePath();
  if (!makeFolder(parent)) return UpdaterInstall::notStored;
  QTemporaryDir staging(parent + QStringLiteral("/.updater-XXXXXX"));
  if (!staging.isValid()) return UpdaterInstall::notStored;
  const UpdaterInstall staged = stage(archive, staging.path());
  if (staged != UpdaterInstall::installed) return staged;
  dropArchive.dismiss();
  return moveEntries(staging.path(), folder) ? UpdaterInstall::installed : UpdaterInstall::notStored;
}

QCoro::Task<bool> fetchUpdater(QString folder) {
  // A page closed and opened again during a fetch must not start a second one into the same folder.
  if (const std::shared_ptr<RunningFetch> running = runningFetch) {
    co_await signalOrTimeout(running->marker.get(), &QObject::destroyed);
    co_return running->installed;
  }
  const auto run = std::make_shared<RunningFetch>();
  runningFetch = run;
  auto done = qScopeGuard([&run] {
    if (runningFetch == run) runningFetch.reset();
    run->marker.reset();
  });
  run->installed = co_await fetchAndInstall(folder);
  co_return run->installed;
}
