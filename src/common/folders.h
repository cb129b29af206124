// The data folder and the maker's web addresses.
#pragma once

#include <QString>
#include <QUrl>

// The documents folder followed by "/qvdesk" (just "/qvdesk" without a documents folder).
// The folder itself is not created here.
QString getCurrentFolder();

// Creates a folder with all missing parents; true when it exists afterwards.
bool makeFolder(const QString &path);

// The entry names of a folder (not recursive, folders included), in listing order.
QStringList folderEntries(const QString &path);

namespace web {
// Base address of the maker's web server: QVDESK_SERVER when set, else the build's setting.
QString serverBase();
// An address on the maker's server, e.g. path "/product/qv-orlen/update.dat".
QUrl serverUrl(const QString &path);
// A download on the maker's server: the path with the query parameter q set to "{http}".
QUrl downloadUrl(const QString &path);

// The pages the program links to.
QString homePage();
QString downloadPage();
QString videoChannelPage();
QString socialPage();
// The video on setting up X360CE, for using a device's gamepad as an X-Input pad.
QString x360ceVideo();
}  // namespace web
