#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace tandrel {

enum class RestoreOutcome {
    Restored,
    // The file is no sound Tandrel database; nothing was done.
    Refused,
    // The copy of what the database held could not be made; nothing was restored.
    CurrentNotKept,
    // The copy was kept, but the backup could not be copied in; the database is as it was.
    Failed,
};

// How a restore ended; but for Restored, what was wrong: what the checks
// found of the file (Refused), or SQLite's or the file system's reason.
struct RestoreResult {
    RestoreOutcome outcome = RestoreOutcome::Restored;
    QString reason;
};

// Replaces what the database at databasePath holds with what the file at
// backupPath holds. A file that ReadBackupContent finds wrong is refused, and
// so is the database itself (TheDatabaseItself).
// Then what the database holds is copied to BeforeRestoreFileName(moment) in
// the backup folder, and only then SQLite's online backup copies the file's
// pages into the database, through a connection to it: the database file is
// never swapped, and other connections read the old content or the new. The
// copy in is one write transaction, so a process killed at any moment leaves
// one or the other, whole. A file whose page size differs from the
// database's is first vacuumed to its page size, into a hidden temporary file
// in the backup folder, as SQLite's backup into a database in write-ahead-log
// mode cannot change the page size. The content restored is then prepared as
// at start-up, which brings a copy from an older version up to date. Runs on
// any thread; progress gets the share done, from 0 to 1.
RestoreResult RestoreDatabase(const QString& databasePath, const QString& backupPath, const QDateTime& moment,
                              const std::function<void(double)>& progress = {});

} // namespace tandrel
