#include "plataforma/bd/EsperaSqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <thread>

namespace plataforma::bd {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

// The first pause, the wait after which pauses are half as long, and the
// shortest pause. A tap's write transaction holds the file for well under a
// millisecond on an idle machine (mostly the sync of the commit), so a new waiter
// looks again about as often as the lock can change hands, and one that has
// waited 10 ms ten times as often.
constexpr microseconds kFirstPause(500);
constexpr microseconds kHalvedAfter(1000);
constexpr microseconds kShortestPause(50);

// When the wait of the statement running on this thread began: SQLite counts the
// calls of a statement's wait from 0, and a thread runs one statement at a time.
thread_local Clock::time_point waitStart;

double nextDraw() {
    thread_local std::minstd_rand random(static_cast<unsigned>(std::random_device{}()) ^
                                         static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id())));
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

// The busy handler; `arg` holds the timeout in milliseconds. Non-zero: try again.
int onBusy(void* arg, int count) {
    const auto now = Clock::now();
    if (count == 0) waitStart = now;
    const microseconds timeout = std::chrono::milliseconds(reinterpret_cast<std::intptr_t>(arg));
    const microseconds pause = busyPause(std::chrono::duration_cast<microseconds>(now - waitStart), timeout, nextDraw());
    if (pause.count() == 0) return 0;
    std::this_thread::sleep_for(pause);
    return 1;
}

}  // namespace

microseconds busyPause(microseconds waited, microseconds timeout, double draw) {
    if (waited >= timeout) return microseconds(0);
    microseconds pause = kFirstPause * kHalvedAfter.count() / (kHalvedAfter.count() + waited.count());
    pause = std::max(pause, kShortestPause);
    // from three quarters to five quarters of it
    pause = microseconds(static_cast<std::int64_t>(static_cast<double>(pause.count()) * (0.75 + 0.5 * draw)));
    return std::clamp(pause, microseconds(1), timeout - waited);
}

void waitWhenBusy(sqlite3* db, int timeoutMs) {
    if (timeoutMs > 0)
        sqlite3_busy_handler(db, onBusy, reinterpret_cast<void*>(static_cast<std::intptr_t>(timeoutMs)));
    else
        sqlite3_busy_handler(db, nullptr, nullptr);
}

}  // namespace plataforma::bd
