#include "export/DatabaseBackups.h"

#include "export/DatabaseCopy.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tandrel {

QString BackupFolder(const QString& databasePath)
{
    return QFileInfo(databasePath).path() + QStringLiteral("/Tandrel_Backups/");
}

QString BackupFileName(const QDateTime& moment)
{
    return QStringLiteral("tandrel-") + moment.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")) +
           QStringLiteral(".db");
}

void RotateBackups(const QString& folder, int kept)
{
    // Entries that are not folders: files, links and whatever else carries such a name.
    QStringList backups = QDir(folder).entryList({QStringLiteral("tandrel-*.db")},
                                                 QDir::Files | QDir::System | QDir::CaseSensitive, QDir::Unsorted);
    // Plain text order is the order in which they were made.
    std::sort(backups.begin(), backups.end());
    for (qsizetype oldest = 0; backups.size() - oldest > kept; ++oldest)
        QFile::remove(QDir(folder).filePath(backups[oldest]));
}

void AutoBackupDatabase(Platform& platform, const QString& databasePath, const QDateTime& moment)
{
    const QString folder = BackupFolder(databasePath);
    const QString backupPath = folder + BackupFileName(moment);

    // An entry of that name that is not a folder makes the copy fail below.
    const QString folderEntry = folder.chopped(1);
    if (!QFileInfo(folderEntry).isSymLink() && !QFileInfo::exists(folderEntry) && !QDir().mkdir(folderEntry)) {
        ShowError(platform, QStringLiteral("Unable to create backup directory:\n") + folder + QStringLiteral("\n"));
        return;
    }
    switch (CopyDatabase(databasePath, backupPath, {.checkpointFirst = true, .progress = {}, .cancelled = {}})) {
    case DatabaseCopyOutcome::SourceNotOpened:
        ShowError(platform,
                            QStringLiteral("Could not open database for backup:\n") + databasePath + QStringLiteral("\n"));
        return;
    case DatabaseCopyOutcome::Failed:
        ShowError(platform, QStringLiteral("Database backup failed!\nPlease ensure you have write access to:\n") +
                                          folder + QStringLiteral("\n"));
        return;
    case DatabaseCopyOutcome::Copied:
        RotateBackups(folder, KeptBackups);
        return;
    case DatabaseCopyOutcome::Cancelled:
        // Nothing asks this copy to stop: the shutdown waits for it.
        return;
    }
}

} // namespace tandrel
