/*
 * Calls changedElsewhere when another program commits to the database. File-system notices only
 * restart a short single-shot timer. When the timer fires, Look renews the watch, reads SQLite's
 * data_version on a connection of its own, and compares it and this program's own row count with
 * what it saw last time.
 */
#include "list/DatabaseChangeWatch.h"

#include <QFileInfo>

namespace tandrel {

namespace {

constexpr int SettleMilliseconds = 150;

} // namespace

DatabaseChangeWatch::DatabaseChangeWatch(const QString& databasePath, std::function<void()> changedElsewhere)
    : databasePath_(databasePath)
    , changedElsewhere_(std::move(changedElsewhere))
    , ownRowsSeen_(RowsWrittenSoFar())
{
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMilliseconds);
    QObject::connect(&settle_, &QTimer::timeout, [this] { Look(); });
    // Each notice restarts the 150 ms timer, so a burst of writes ends in a single Look after the
    // last one.
    const auto changed = [this] { settle_.start(); };
    QObject::connect(&files_, &QFileSystemWatcher::fileChanged, changed);
    QObject::connect(&files_, &QFileSystemWatcher::directoryChanged, changed);
    WatchFiles();
    Look();
}

DatabaseChangeWatch::~DatabaseChangeWatch() = default;

void DatabaseChangeWatch::WatchFiles()
{
    // A file replaced or removed drops out of the watch; a log made since joins it.
    QStringList paths{QFileInfo(databasePath_).absolutePath()};
    for (const QString& path : {databasePath_, databasePath_ + QStringLiteral("-wal")}) {
        if (QFileInfo::exists(path))
            paths.append(path);
    }
    const QStringList watched = files_.files() + files_.directories();
    for (const QString& path : paths) {
        if (!watched.contains(path))
            files_.addPath(path);
    }
}

void DatabaseChangeWatch::Look()
{
    WatchFiles();
    if (!store_ || store_->FileMoved()) {
        store_.reset();
        Result<TaskStore> opened = OpenTaskStore(databasePath_);
        if (!opened)
            return;
        store_.emplace(std::move(*opened));
        // The window never waits here for another program's lock: it looks again once that has settled.
        store_->StopWaitingWhen([] { return true; });
    }
    const Result<qint64> version = store_->QueryInteger("PRAGMA data_version");
    if (!version) {
        // A locked or failing query is tried again after the settle interval instead of blocking
        // the window.
        settle_.start();
        return;
    }
    const bool firstLook = seenVersion_ < 0;
    const bool changed = *version != seenVersion_;
    seenVersion_ = *version;
    const quint64 ownRows = RowsWrittenSoFar();
    // Any write by this program since the last look makes the change count as its own and go
    // unreported; the first look only records the version.
    const bool ownWrite = ownRows != ownRowsSeen_;
    ownRowsSeen_ = ownRows;
    if (changed && !firstLook && !ownWrite)
        changedElsewhere_();
}

} // namespace tandrel
