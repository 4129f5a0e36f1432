/*
 * Remembers, for each backup file in a folder, whether it was judged good, in a record file kept
 * beside the backups. Read loads the record. Verdict answers only while a file's size and
 * modification time still match what was recorded. Record stamps a file's current size and time
 * with a verdict, and Write saves the entries of files still present. A changed or vanished file
 * therefore loses its verdict.
 */
#include "export/BackupVerdicts.h"

#include "store/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <tuple>

namespace tandrel {

namespace {

// One line a backup: name, size, modification time in milliseconds, 1 when good.
constexpr QChar Separator = u'\t';
constexpr qsizetype FieldsPerLine = 4;

} // namespace

BackupVerdicts::BackupVerdicts(QString folder)
    : folder_(std::move(folder))
{
}

BackupVerdicts BackupVerdicts::Read(const QString& folder)
{
    BackupVerdicts verdicts(folder);
    QFile record(QDir(folder).filePath(BackupVerdictsName));
    // No record file, or one that cannot be opened, means nothing was judged yet.
    if (!record.open(QIODevice::ReadOnly))
        return verdicts;
    for (const QString& line : QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(Separator);
        // A line with the wrong number of tab-separated fields is skipped, for example a name that
        // itself contains a tab.
        if (fields.size() != FieldsPerLine)
            continue;
        bool sizeRead = false;
        bool timeRead = false;
        const Entry entry{.size = fields[1].toLongLong(&sizeRead),
                          .modifiedMilliseconds = fields[2].toLongLong(&timeRead),
                          .good = fields[3] == QLatin1String("1")};
        // A line whose size or time does not parse is dropped. A last field other than 1 reads as
        // not good.
        if (sizeRead && timeRead)
            verdicts.entries_.insert(fields[0], entry);
    }
    return verdicts;
}

std::optional<BackupVerdicts::Entry> BackupVerdicts::AsItIsNow(const QString& name) const
{
    const QFileInfo file(QDir(folder_).filePath(name));
    if (!file.isFile())
        return std::nullopt;
    return Entry{.size = file.size(), .modifiedMilliseconds = file.lastModified().toMSecsSinceEpoch(), .good = false};
}

std::optional<bool> BackupVerdicts::Verdict(const QString& name) const
{
    const auto recorded = entries_.constFind(name);
    const std::optional<Entry> now = AsItIsNow(name);
    // A file rewritten since it was judged gets no verdict, even at the same size, because its
    // modification time differs.
    if (recorded == entries_.cend() || !now || recorded->size != now->size
        || recorded->modifiedMilliseconds != now->modifiedMilliseconds)
        return std::nullopt;
    return recorded->good;
}

void BackupVerdicts::Record(const QString& name, bool good)
{
    std::optional<Entry> now = AsItIsNow(name);
    // A file that is not there, or is no regular file, is not recorded.
    if (!now)
        return;
    now->good = good;
    entries_.insert(name, *now);
}

void BackupVerdicts::Write() const
{
    QByteArray lines;
    for (auto entry = entries_.cbegin(); entry != entries_.cend(); ++entry) {
        if (!QFileInfo(QDir(folder_).filePath(entry.key())).isFile())
            continue;
        lines += (QStringList{entry.key(), QString::number(entry->size), QString::number(entry->modifiedMilliseconds),
                              entry->good ? QStringLiteral("1") : QStringLiteral("0")}
                      .join(Separator)
                  + u'\n')
                     .toUtf8();
    }
    // A failed write is ignored. The verdicts are then not remembered past this run.
    std::ignore = WriteFileWhole(QDir(folder_).filePath(BackupVerdictsName), lines);
}

} // namespace tandrel
