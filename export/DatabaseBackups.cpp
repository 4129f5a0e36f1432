#include "export/DatabaseBackups.h"

#include "export/BackupVerdicts.h"
#include "export/DatabaseCopy.h"
#include "platform/interfaces/Alerts.h"
#include "store/DatabaseFile.h"
#include "store/TaskStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <tuple>

namespace tandrel {

QString BackupFolder(const QString& databasePath)
{
    return QFileInfo(databasePath).path() + QStringLiteral("/Tandrel_Backups/");
}

namespace {

const QString AutomaticPrefix = QStringLiteral("tandrel-");
const QString BeforeRestorePrefix = QStringLiteral("before-restore-");
const QString StampFormat = QStringLiteral("yyyy-MM-dd-HH-mm-ss");
const QString BackupSuffix = QStringLiteral(".db");

} // namespace

QString BackupFileName(const QDateTime& moment)
{
    return AutomaticPrefix + moment.toString(StampFormat) + BackupSuffix;
}

QString BeforeRestoreFileName(const QDateTime& moment)
{
    return BeforeRestorePrefix + moment.toString(StampFormat) + BackupSuffix;
}

bool MakeBackupFolder(const QString& folder)
{
    const QString folderEntry = folder.chopped(1);
    return QFileInfo(folderEntry).isSymLink() || QFileInfo::exists(folderEntry) || QDir().mkdir(folderEntry);
}

QList<StoredBackup> StoredBackups(const QString& folder)
{
    QList<StoredBackup> backups;
    for (const QFileInfo& file :
         QDir(folder).entryInfoList({AutomaticPrefix + u'*' + BackupSuffix, BeforeRestorePrefix + u'*' + BackupSuffix},
                                    QDir::Files | QDir::CaseSensitive, QDir::Unsorted)) {
        const bool beforeRestore = file.fileName().startsWith(BeforeRestorePrefix);
        const QString stamp = file.fileName()
                                  .sliced((beforeRestore ? BeforeRestorePrefix : AutomaticPrefix).size())
                                  .chopped(BackupSuffix.size());
        QDateTime madeAt = QDateTime::fromString(stamp, StampFormat);
        if (!madeAt.isValid())
            madeAt = file.lastModified();
        backups.append({file.filePath(), madeAt, beforeRestore});
    }
    std::sort(backups.begin(), backups.end(), [](const StoredBackup& one, const StoredBackup& other) {
        return std::tie(other.madeAt, other.path) < std::tie(one.madeAt, one.path);
    });
    return backups;
}

namespace {

// The names of the backups in folder, oldest first.
QStringList BackupNames(const QString& folder)
{
    // Entries that are not folders: files, links and whatever else carries such a name.
    QStringList backups = QDir(folder).entryList({AutomaticPrefix + u'*' + BackupSuffix},
                                                 QDir::Files | QDir::System | QDir::CaseSensitive, QDir::Unsorted);
    // Plain text order is the order in which they were made.
    std::sort(backups.begin(), backups.end());
    return backups;
}

bool HoldsATask(const QString& path)
{
    Result<TaskStore> store = OpenTaskStore(path);
    if (!store)
        return false;
    const Result<qint64> any = store->QueryInteger("SELECT EXISTS (SELECT 1 FROM tasks)");
    return any && *any == 1;
}

// A backup worth keeping: it holds a task and passes SQLite's full integrity
// check. The quick test goes first; the check reads the whole file.
bool IsGoodBackup(const QString& path)
{
    if (!HoldsATask(path))
        return false;
    const Result<std::optional<QString>> problem = CheckDatabaseIntegrity(path);
    return problem && !*problem;
}

// A copy of a database that passed the full check at start holds what that
// database held, and the copy itself passed the quick check: only a copy of a
// damaged database needs the full check to tell.
bool IsGoodCopy(const QString& path, IntegrityAtStart integrity)
{
    return integrity == IntegrityAtStart::Passed ? HoldsATask(path) : IsGoodBackup(path);
}

// The name of the newest good backup in folder, looked for from the newest
// down; a backup is checked only when the record holds no verdict on it as
// it is now. Empty when none is good.
QString LastGoodBackup(const QString& folder, BackupVerdicts& verdicts)
{
    const QStringList names = BackupNames(folder);
    const auto found = std::find_if(names.crbegin(), names.crend(), [&](const QString& name) {
        std::optional<bool> good = verdicts.Verdict(name);
        if (!good) {
            good = IsGoodBackup(QDir(folder).filePath(name));
            verdicts.Record(name, *good);
        }
        return *good;
    });
    return found == names.crend() ? QString() : *found;
}

} // namespace

void RotateBackups(const QString& folder, int kept, const QString& lastGood)
{
    QStringList backups = BackupNames(folder);
    if (!lastGood.isEmpty() && backups.removeOne(lastGood))
        --kept;
    for (qsizetype oldest = 0; backups.size() - oldest > kept; ++oldest)
        QFile::remove(QDir(folder).filePath(backups[oldest]));
}

void AutoBackupDatabase(Alerts& alerts, const QString& databasePath, IntegrityAtStart integrity,
                        const QDateTime& moment)
{
    const QString folder = BackupFolder(databasePath);
    const QString backupName = BackupFileName(moment);
    const QString backupPath = folder + backupName;

    if (!MakeBackupFolder(folder)) {
        ShowError(alerts, QStringLiteral("Unable to create backup directory:\n") + folder + QStringLiteral("\n"));
        return;
    }
    switch (
        CopyDatabase(databasePath, backupPath, {.checkpointFirst = true, .progress = {}, .cancelled = {}}).outcome) {
    case DatabaseCopyOutcome::SourceNotOpened:
        ShowError(alerts,
                  QStringLiteral("Could not open database for backup:\n") + databasePath + QStringLiteral("\n"));
        return;
    case DatabaseCopyOutcome::Failed:
        ShowError(alerts,
                  QStringLiteral("Database backup failed!\nPlease ensure you have write access to:\n") + folder
                      + QStringLiteral("\n"));
        return;
    case DatabaseCopyOutcome::Copied:
        break;
    case DatabaseCopyOutcome::Cancelled:
        // Nothing asks this copy to stop: the shutdown waits for it.
        return;
    }
    BackupVerdicts verdicts = BackupVerdicts::Read(folder);
    verdicts.Record(backupName, IsGoodCopy(backupPath, integrity));
    RotateBackups(folder, KeptBackups, LastGoodBackup(folder, verdicts));
    verdicts.Write();
}

} // namespace tandrel
