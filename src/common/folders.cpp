// The data folder and the maker's web addresses.
#include "common/folders.h"

#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>
#include <QUrlQuery>

// With no documents location, writableLocation gives an empty string, so the result is the bare
// "/qvdesk".
QString getCurrentFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/qvdesk");
}

// mkpath also returns true when the folder already exists, so calling it again on an existing
// folder still reports success.
bool makeFolder(const QString &path) { return QDir().mkpath(path); }

QStringList folderEntries(const QString &path) {
  QStringList names;
  // Hidden and System make dot-files and system entries count as well, while NoDotAndDotDot keeps
  // "." and ".." out. A missing or unreadable folder gives an empty list.
  QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  while (it.hasNext()) {
    const QString entry = it.next();
    // The iterator yields full paths with "/" separators; the part after the last "/" is the bare
    // entry name.
    names << entry.mid(entry.lastIndexOf(u'/') + 1);
  }
  return names;
}

namespace web {

QString serverBase() {
  // Trailing slashes are chopped so that paths, which begin with "/", join without a doubled
  // slash: a base ending in "//" loses both.
  QString base = qEnvironmentVariable("QVDESK_SERVER", QStringLiteral(QVDESK_SERVER_BASE));
  while (base.endsWith(u'/')) base.chop(1);
  return base;
}

QUrl serverUrl(const QString &path) { return QUrl(serverBase() + path); }

// setQuery replaces any query the base carried, leaving q as the only item.
QUrl downloadUrl(const QString &path) {
  QUrl url = serverUrl(path);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("q"), QStringLiteral("{http}"));
  url.setQuery(query);
  return url;
}

QString homePage() { return serverBase() + QStringLiteral("/"); }
QString downloadPage() { return serverBase() + QStringLiteral("/download/"); }
QString videoChannelPage() { return QStringLiteral("https://www.youtube.com/@qv-works"); }
QString socialPage() { return QStringLiteral("https://x.com/qv_works"); }
// The setup video is on the maker's video channel.
QString x360ceVideo() { return videoChannelPage() + QStringLiteral("/search?query=X360CE"); }

}  // namespace web
