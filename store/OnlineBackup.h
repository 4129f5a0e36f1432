#pragma once

#include "store/Result.h"

struct sqlite3_backup;

namespace tandrel {

class TaskStore;

// SQLite's online backup of one connection's database into another's, a
// number of pages at a time: it reads committed pages, also those still in
// the write-ahead log, and starts over when another connection changes the
// source between two steps (a read transaction held on the source keeps
// that from happening).
class OnlineBackup {
public:
    // Begins the copy of source into target; SQLite's reason when it cannot.
    static Result<OnlineBackup> Begin(TaskStore& source, TaskStore& target);
    ~OnlineBackup();
    OnlineBackup(OnlineBackup&& other) noexcept;
    OnlineBackup& operator=(OnlineBackup&&) = delete;
    OnlineBackup(const OnlineBackup&) = delete;
    OnlineBackup& operator=(const OnlineBackup&) = delete;

    // Copies up to pages more: true once the last page is copied. A source
    // locked by another connection fails with SQLITE_BUSY or SQLITE_LOCKED,
    // and the step may be taken again.
    Result<bool> Step(int pages);

    // The share of the pages copied so far, from 0 to 1.
    double ShareCopied() const;

    // Ends the copy; SQLite's reason when a step before went wrong in a way
    // it reported only here.
    Outcome Finish();

private:
    OnlineBackup(sqlite3_backup* backup, TaskStore& target);

    sqlite3_backup* backup_;
    TaskStore* target_;
};

} // namespace tandrel
