// The updater archive that brings the flashing programs: fetching it, checking it against its
// published digest and unpacking it into the updater folder.
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

// Server paths of the archive and of its SHA-256 (hexadecimal text).
inline constexpr char updaterArchivePath[] = "/product/updater/updater.zip";
inline constexpr char updaterDigestPath[] = "/product/updater/updater.zip.sha256";

// The files the updater folder must hold; the first two are run as programs.
QStringList updaterPrograms();
QStringList updaterFiles();

// How many of the updater files are among the entry names of the updater folder.
int updaterFileCount(const QStringList &entryNames);

// True when the digest text (its first word, in either case) is the archive's SHA-256.
bool digestMatches(const QByteArray &archive, const QByteArray &digestText);

enum class UpdaterInstall {
  installed,
  badDigest,   // digest missing or not the archive's: nothing stored, no old archive left
  notStored,   // the archive file could not be written
  badArchive,  // not unpacked, a link inside, or files missing after unpacking
};

// Checks the archive against the digest, stores it as "updater.zip" in the folder and unpacks it
// there. Nothing is written outside the folder; the programs get their run bits.
UpdaterInstall installUpdater(const QByteArray &archive, const QByteArray &digestText, const QString &folder);

// Downloads the archive and its digest from the maker's server and installs them, the checks and
// the unpacking on a worker thread. True when the updater files are in place afterwards.
QCoro::Task<bool> fetchUpdater(QString folder);
