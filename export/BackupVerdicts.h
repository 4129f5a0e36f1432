#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace tandrel {

// The record's name in the backup folder: hidden, and outside the pattern of
// the backups' names, so that the rotation never counts it.
inline const QString BackupVerdictsName = QStringLiteral(".tandrel-backup-checks");

// What the checks of the automatic backups found, kept in a hidden file in the
// backup folder, so that no backup is checked twice: the checks read the
// whole file, which takes long on a large database. A verdict holds only for
// the file as it was checked, of the same size and modification time; a file
// replaced or touched since is checked again. Losing the record loses no
// backup, only the time to check again.
class BackupVerdicts {
public:
    // The record in folder; empty when there is none or it cannot be read.
    static BackupVerdicts Read(const QString& folder);

    // Whether the backup of that name in the folder was found good: nothing
    // when it was never checked as it is now.
    std::optional<bool> Verdict(const QString& name) const;
    void Record(const QString& name, bool good);

    // Writes the record of the backups that are still there. A record that
    // cannot be written leaves the next backup to check again.
    void Write() const;

private:
    struct Entry {
        qint64 size = -1;
        qint64 modifiedMilliseconds = 0;
        bool good = false;
    };

    explicit BackupVerdicts(QString folder);
    std::optional<Entry> AsItIsNow(const QString& name) const;

    QString folder_;
    QHash<QString, Entry> entries_;
};

} // namespace tandrel
