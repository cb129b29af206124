// The updater archive that brings the flashing programs: fetching it, checking it against its
// digest when the server publishes one, and unpacking it into the updater folder.
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// Server paths of the archive and of its SHA-256 (hexadecimal text). The maker's server publishes
// only the archive; a server that also publishes the digest has the archive checked against it.
inline constexpr char updaterArchivePath[] = "/product/updater/updater.zip";
inline constexpr char updaterDigestPath[] = "/product/updater/updater.zip.sha256";

// The files the updater folder must hold; the first two are run as programs.
QStringList updaterPrograms();
QStringList updaterFiles();

// How many of the updater files are among the entry names of the updater folder.
int updaterFileCount(const QStringList &entryNames);

// True when the digest text (its first word, in either case) is the archive's SHA-256.
bool digestMatches(const QByteArray &archive, const QByteArray &digestText);

// Whether the programs may be fetched from the address: over HTTPS, whose certificates are
// checked, or over plain HTTP only from a loopback address (a server on this computer).
bool updaterSourceAllowed(const QUrl &url);

enum class UpdaterInstall {
  installed,
  badDigest,   // the published digest is not the archive's
  notStored,   // a file could not be written
  badArchive,  // not an archive, a listing cut short, a link inside, or files missing
};

// Checks the archive against the published digest (none: the server publishes none), unpacks it
// entry by entry beside the folder and moves it, with the archive as "updater.zip", into the folder;
// the programs get their run bits. Nothing is written outside the folder, no link is created, and
// a refused archive leaves no file behind (nor an "updater.zip" of an earlier fetch).
UpdaterInstall installUpdater(const QByteArray &archive, const std::optional<QByteArray> &digestText,
                              const QString &folder);

// Downloads the archive (and its digest when published) from the maker's server and installs it,
// the checks and the unpacking on a worker thread. One fetch runs at a time in the program: a call
// while one runs waits for that one and gives its result. True when the updater was installed.
QCoro::Task<bool> fetchUpdater(QString folder);
