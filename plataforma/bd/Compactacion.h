#pragma once

#include "plataforma/bd/Types.h"

namespace plataforma::bd {

// Rewrites the desktop database file without its free pages, in place: the file
// is opened alone (exclusive locking), VACUUM runs, the write-ahead log is
// checkpointed into the file and emptied, and the file is closed. Nothing is
// copied, deleted or renamed, so the key, the page size, the log mode and the
// file's mode stay; a VACUUM that fails is rolled back and leaves the file as it
// was. `params` are those the file is opened with (the connection must be closed
// by the caller). Throws DatabaseError: Busy when another connection has the file
// open.
void compactFile(const ConnectionParams& params);

}  // namespace plataforma::bd
