#pragma once

#include "store/Result.h"

#include <QString>

#include <mutex>
#include <optional>

namespace tandrel {

class TaskStore;

// The integrity check of a database file on a thread of its own, which
// another thread may end at any moment: the check reads the whole file in a
// single step of SQLite's, where no stop asked between steps is heard.
class IntegrityCheckRun {
public:
    // On the checking thread: what CheckDatabaseIntegrity answers, or an
    // error once Stop was called.
    Result<std::optional<QString>> Run(const QString& databasePath);
    // From any thread: ends a running check, and any later Run at once.
    void Stop();

private:
    std::mutex mutex_;
    bool stopped_ = false;
    // The connection the check runs on, while it runs.
    TaskStore* checking_ = nullptr;
};

} // namespace tandrel
