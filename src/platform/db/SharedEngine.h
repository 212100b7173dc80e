#pragma once
// The embedded engine in its shared mode. Left to itself the client
// library's engine takes a database file for its process alone, so a second
// program on the same machine (another user of a terminal server, a second
// window) cannot open the database at all. In the shared (SuperClassic) mode
// the processes coordinate through the engine's lock files and all of them
// read and write the same database.
//
// The mode is a setting of the engine's configuration folder, the one the
// environment variable FIREBIRD names. The program owns such a folder
// beside itself: its firebird.conf is written here, and what the engine
// looks for below that folder (its message file, plugin list and character
// sets) is copied in from the machine's Firebird installation when missing
// or out of date. On Windows the folder beside the program comes with the
// program, plugins included.
#include <QString>

namespace db {

// The page cache of each connection to a database of this machine (in the
// shared mode every connection has its own). The engine's default for the
// mode, 256 pages, does not hold a month of many records: while the
// sequence update numbers them, each record's update first writes another
// page out, synchronously, and a month of 100 000 settlements took over a
// hundred times as long as one of 10 000. Measured on such a month, 1024
// pages still grew thirtyfold, 2048 tenfold, as the work does; this keeps
// four times that room. The memory is taken as pages are read: a small
// month costs a few megabytes, the large one about 60.
constexpr int kEmbeddedCachePages = 8192;

// The machine's Firebird folder found when the program was built (where its
// firebird.msg lies); empty when none was found.
QString installedEngineRoot();

// Makes `folder` an engine folder: writes its firebird.conf with
// `firebirdConf` and copies in what the engine reads below it. Empty when
// done, otherwise why not. (A test's own server is made this way.)
QString prepareEngineFolder(const QString &folder, const QByteArray &firebirdConf,
                            const QString &installedRoot = installedEngineRoot());

// Makes `folder` ready in the shared mode and points FIREBIRD at it. Must run before the first
// call into the client library: the library reads its configuration once.
// Empty when done; otherwise why not, and FIREBIRD is left alone (the
// engine then runs in its own mode, one program per database).
QString useSharedEngine(const QString &folder, const QString &installedRoot = installedEngineRoot());

}  // namespace db
