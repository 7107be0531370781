#pragma once

#include <chrono>

struct sqlite3;

namespace plataforma::bd {

// Waiting for the file when another connection holds its lock.
//
// SQLite's own busy timeout sleeps longer the longer a connection has waited
// (1, 2, 5, 10, ... up to 100 ms a time): with several desks writing, a desk that
// has waited a while sleeps through the moments the lock is free while the others
// keep taking it, and a tap can wait seconds. Here a waiting connection tries
// again after short pauses that get shorter the longer it has waited, so that the
// oldest waiter usually comes in first; a random spread keeps waiters that
// started together from trying at the same instants.

// The pause before the next try after `waited` of waiting, `draw` in [0, 1);
// zero once `timeout` is over (give up).
std::chrono::microseconds busyPause(std::chrono::microseconds waited, std::chrono::microseconds timeout, double draw);

// Makes the connection wait so for up to timeoutMs in all before a statement
// fails with SQLITE_BUSY ("database is locked"); 0 or less: it fails at once.
void waitWhenBusy(sqlite3* db, int timeoutMs);

}  // namespace plataforma::bd
