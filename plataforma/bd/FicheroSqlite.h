#pragma once

#include <QString>

// The desktop database file seen from the file system, before SQLite opens it:
// opening must never write to a file that is not already a database of this
// system, and SQLite writes on open in two cases (a rollback journal left beside
// the file is played back into it; a write-ahead log is copied into it when the
// last connection that may write closes) and makes a log and its index beside it.
namespace plataforma::bd::fichero {

// The page size of the desktop file: part of its format.
inline constexpr int kPageSize = 4096;

// Throws DatabaseError unless the file may be a database of this system: it exists,
// is a regular file, is not empty, is whole pages long, is encrypted when `keyed`
// (unencrypted otherwise), and has no rollback journal beside it.
void check(const QString& file, bool keyed);

// Throws DatabaseError (NoPermission) unless the system user running the program
// may write the file and make files in its folder, where SQLite keeps the log and
// its index: asked before SQLite opens the file, which would otherwise leave an
// empty log and index beside a file it may not write. The message names the file,
// or the folder when only the folder is closed to writing.
void checkWritable(const QString& file);

// Makes a new empty file with mode 0600 (SQLite gives its -wal and -shm the same
// mode); false when there already is one. Throws DatabaseError when it cannot.
bool createEmpty(const QString& file);

// How a file not yet known to be ours is first read, so that nothing is written
// to it or beside it.
enum class FirstRead {
    // No log beside it: by the connection itself (a log and index it makes for a
    // file it then refuses are removed by SQLite when it closes).
    Direct,
    // A log and its index, maybe in use by another desk: by a read-only connection,
    // which never copies the log into the file.
    ReadOnly,
    // A log or an index left alone by a desk that stopped: the file alone, as if it
    // were on a read-only medium; the log is neither read nor touched.
    Immutable,
};
FirstRead firstRead(const QString& file);

// The URI that opens the file with SQLITE_OPEN_URI without reading its log.
QByteArray immutableUri(const QString& file);

}  // namespace plataforma::bd::fichero
