#pragma once

#include "list/SearchIndex.h"
#include "list/TaskListContent.h"
#include "store/TaskStore.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace tandrel {

// Reads the task list as ReadTaskList does, over one connection it keeps to
// the file, and answers a search from a SearchIndex of that file while the
// file has not changed since the index was read. Whether it changed, SQLite
// tells the kept connection at the start of each read (PRAGMA data_version
// moves with every commit by any other connection, this program's own
// included); a changed, replaced or missing file is searched by the list
// statement itself, never from an index that no longer fits it. For one
// thread at a time.
class TaskListReader {
public:
    TaskListReader() = default;
    TaskListReader(const TaskListReader&) = delete;
    TaskListReader& operator=(const TaskListReader&) = delete;

    // Nothing when the database cannot be opened or stop answered true.
    std::optional<TaskListContent> Read(const TaskListRequest& request, const std::function<bool()>& stop = {});

    // Reads the search index of the file, unless the one held still fits it.
    // False when stopped, or when the file cannot be read or its texts are
    // too large to hold (the statement then answers every search).
    bool ReadIndex(const QString& databasePath, const std::function<bool()>& stop = {});

    // True once a search found no index fitting the file, until one is read
    // or reading it failed for this state of the file.
    bool IndexWanted() const { return indexWanted_; }
    // The file whose index is wanted.
    const QString& DatabasePath() const { return path_; }
    // Whether the last read's search was answered from the index.
    bool LastSearchFromIndex() const { return lastSearchFromIndex_; }

private:
    // The kept connection to databasePath, opened anew when the file moved.
    bool Connect(const QString& databasePath);
    // The tasks the search text finds, when the index fits the transaction's state of the file.
    std::optional<FoundTasks> FindInIndex(const QString& searchText);
    // Asks the database about the tasks whose texts the index does not hold.
    bool Settle(FoundTasks& found, const QString& searchText);

    QString path_;
    std::optional<TaskStore> store_;
    std::optional<SearchIndex> index_;
    // The state of the file the index was read from, and the state for which
    // reading it failed, as the connection numbers them.
    qint64 indexVersion_ = 0;
    std::optional<qint64> refusedVersion_;
    bool indexWanted_ = false;
    bool lastSearchFromIndex_ = false;
    // What the running statement's FoundBySearch answers from, once the kept
    // connection has the function.
    const FoundTasks* found_ = nullptr;
    bool foundBySearchDefined_ = false;
};

} // namespace tandrel
