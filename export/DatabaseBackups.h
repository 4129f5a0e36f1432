#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tandrel {

class Alerts;

// Backups kept in the backup folder, the newest one included.
inline constexpr int KeptBackups = 3;

// "Tandrel_Backups/" in the database's folder, with its final "/".
QString BackupFolder(const QString& databasePath);

// "tandrel-2025-03-05-14-07-09.db": names that sort in the order they were made.
QString BackupFileName(const QDateTime& moment);

// "before-restore-2025-03-05-14-07-09.db": the copy of the database that a
// restore keeps of what it replaced. Outside the pattern of the automatic
// backups' names, so the rotation never removes it.
QString BeforeRestoreFileName(const QDateTime& moment);

// Makes the backup folder (given with its final "/") when nothing stands at
// its path; false when it cannot. An entry of that name that is not a folder
// is left as it is, for the copy into it to fail.
bool MakeBackupFolder(const QString& folder);

// A copy in the backup folder that a restore can bring back.
struct StoredBackup {
    QString path;
    // The moment its name tells, else the time it was last written.
    QDateTime madeAt;
    // Kept by a restore of what it replaced, rather than made at a shutdown.
    bool beforeRestore = false;
};

// The automatic backups and the copies kept by restores in folder, newest first.
QList<StoredBackup> StoredBackups(const QString& folder);

// What SQLite's full integrity check found in the database when the program started.
enum class IntegrityAtStart { Passed, Failed };

// Deletes the oldest "tandrel-*.db" files of folder (those that are not
// folders) until at most kept remain; nothing else in the folder is touched.
// The one named lastGood, when it is there, is never deleted and is one of
// the kept. A file that cannot be deleted is passed over.
void RotateBackups(const QString& folder, int kept, const QString& lastGood = {});

// The backup made at shutdown: a checked copy of the database in the backup
// folder, then the rotation, which keeps the newest backup that passes
// SQLite's full integrity check and holds at least one task, however many
// damaged or empty copies came after it. A copy is checked in full only when
// the database failed the check at start, and each backup only once. A
// failure is reported in an "Error!" box and leaves the earlier backups as
// they were. Blocks until it is done.
void AutoBackupDatabase(Alerts& alerts, const QString& databasePath, IntegrityAtStart integrity,
                        const QDateTime& moment = QDateTime::currentDateTime());

} // namespace tandrel
