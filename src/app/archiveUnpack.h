// Unpacking a ZIP archive entry by entry, every entry checked before anything of it is written, and
// moving what came out into its folder without following a link on the way.
#pragma once

#include <QByteArray>
#include <QString>

enum class Unpacked {
  done,
  refused,     // not a readable archive, a listing cut short, a link or another special entry, an
               // entry whose data is not what it declares, more than maxUnpackedBytes in all
  notWritten,  // a file or folder of it could not be written
};

// The most an archive may unpack to. The maker's archive holds a few megabytes.
inline constexpr qint64 maxUnpackedBytes = 64 * 1024 * 1024;

// Unpacks the archive into the folder, which should be new and empty. The whole listing is read
// and checked first: a listing that cannot be read to its end, a link or other special entry
// anywhere in it, or declared sizes of more than maxUnpackedBytes in all refuse the archive before
// anything is written. Entries whose names would land outside the folder ("../x", "/x") are left
// out. No link is ever created. Each entry's data must come to its declared size and CRC-32 and
// end there; writing stops as soon as an entry gives more than it declares. Written files are
// never writable by group or others. On anything but done the folder may hold part of the
// archive: unpack into a folder of its own and throw it away then.
Unpacked unpackArchive(const QByteArray &archive, const QString &folder);

// Moves every file and folder in from into the folder of the same relative path in into, replacing
// files of the same name. A link or file standing where a folder must go is removed first, so
// nothing is written through a link left there earlier. False when something could not be moved.
bool moveEntries(const QString &from, const QString &into);
