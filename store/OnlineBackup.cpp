#include "store/OnlineBackup.h"

#include "store/TaskStore.h"

#include <sqlite3.h>

#include <utility>

namespace tandrel {

Result<OnlineBackup> OnlineBackup::Begin(TaskStore& source, TaskStore& target)
{
    sqlite3_backup* backup = sqlite3_backup_init(target.connection_, "main", source.connection_, "main");
    // SQLite puts the reason of a refused start on the target connection.
    if (!backup)
        return ConnectionError(target.connection_, sqlite3_errcode(target.connection_));
    return OnlineBackup(backup, target);
}

OnlineBackup::OnlineBackup(sqlite3_backup* backup, TaskStore& target)
    : backup_(backup)
    , target_(&target)
{
}

OnlineBackup::~OnlineBackup()
{
    // A copy that ends here was given up: the target is thrown away, and the reason with it.
    if (backup_)
        sqlite3_backup_finish(backup_);
}

OnlineBackup::OnlineBackup(OnlineBackup&& other) noexcept
    : backup_(std::exchange(other.backup_, nullptr))
    , target_(other.target_)
{
}

Result<bool> OnlineBackup::Step(int pages)
{
    const int code = sqlite3_backup_step(backup_, pages);
    if (code == SQLITE_OK)
        return false;
    if (code == SQLITE_DONE)
        return true;
    return StoreError{QString::fromUtf8(sqlite3_errstr(code)), code};
}

double OnlineBackup::ShareCopied() const
{
    const int pages = sqlite3_backup_pagecount(backup_);
    return pages > 0 ? 1.0 - double(sqlite3_backup_remaining(backup_)) / pages : 0.0;
}

Outcome OnlineBackup::Finish()
{
    const int code = sqlite3_backup_finish(std::exchange(backup_, nullptr));
    // SQLite leaves the reason on the target connection.
    return code == SQLITE_OK ? Outcome() : Outcome(ConnectionError(target_->connection_, code));
}

} // namespace tandrel
