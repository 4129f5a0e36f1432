#include "list/TaskListReader.h"

#include "store/ReadSnapshot.h"

#include <tuple>

namespace tandrel {

namespace {

Result<qint64> FileState(TaskStore& store)
{
    return store.QueryInteger("PRAGMA data_version");
}

} // namespace

bool TaskListReader::Connect(const QString& databasePath)
{
    if (store_ && path_ == databasePath && !store_->FileMoved())
        return true;
    found_ = nullptr;
    index_.reset();
    store_.reset();
    refusedVersion_.reset();
    path_ = databasePath;
    Result<TaskStore> opened = OpenTaskStore(databasePath);
    if (!opened)
        return false;
    store_.emplace(std::move(*opened));
    // The kept connection keeps what it read between keystrokes: the list's
    // own index of the largest file takes about 8 MB. A cache it cannot have
    // only makes searches read the file again.
    std::ignore = store_->Execute("PRAGMA cache_size = -16384");
    // Without the function every search is read with LIKE alone.
    foundBySearchDefined_
        = store_->DefineTaskTest(FoundBySearch, [this](qint64 id) { return found_ && found_->Contains(id); }).Ok();
    return true;
}

std::optional<TaskListContent> TaskListReader::Read(const TaskListRequest& request, const std::function<bool()>& stop)
{
    lastSearchFromIndex_ = false;
    if (!Connect(request.databasePath))
        return std::nullopt;
    store_->AbandonWhen(stop);
    std::optional<FoundTasks> found;
    TaskListContent content;
    {
        // The rows, their paperclips and the counts all see the same tasks,
        // and the index is held against that same state of the file.
        const ReadSnapshot snapshot(*store_);
        if (snapshot.Begun() && !request.filters.searchText.isEmpty())
            found = FindInIndex(request.filters.searchText);
        found_ = found ? &*found : nullptr;
        if (found && found->All()) {
            // A text found in every task lists what no text does.
            TaskListRequest everyTask = request;
            everyTask.filters.searchText.clear();
            content = ReadTaskListContent(*store_, everyTask);
        } else {
            content = ReadTaskListContent(*store_, request, found ? SearchBy::FoundTasks : SearchBy::Like);
        }
        found_ = nullptr;
    }
    store_->AbandonWhen({});
    if (stop && stop())
        return std::nullopt;
    lastSearchFromIndex_ = found.has_value();
    return content;
}

std::optional<FoundTasks> TaskListReader::FindInIndex(const QString& searchText)
{
    if (!foundBySearchDefined_)
        return std::nullopt;
    const Result<qint64> state = FileState(*store_);
    if (!state)
        return std::nullopt;
    if (!index_ || *state != indexVersion_) {
        indexWanted_ = *state != refusedVersion_;
        return std::nullopt;
    }
    std::optional<FoundTasks> found = index_->Find(searchText);
    if (!found || !Settle(*found, searchText))
        return std::nullopt;
    return found;
}

bool TaskListReader::Settle(FoundTasks& found, const QString& searchText)
{
    if (found.Unsettled().empty())
        return true;
    const std::string sql = std::string("SELECT 1 FROM tasks WHERE id=? AND ") + std::string(SearchCondition);
    const QString pattern = SearchPattern(searchText);
    const std::vector<qint64> unsettled = found.Unsettled();
    for (const qint64 id : unsettled) {
        const Result<std::optional<Statement>> row = store_->QueryFirstRow(sql, id, pattern, pattern, pattern, pattern);
        if (!row)
            return false;
        found.Settle(id, row->has_value());
    }
    return true;
}

bool TaskListReader::ReadIndex(const QString& databasePath, const std::function<bool()>& stop)
{
    if (!Connect(databasePath)) {
        indexWanted_ = false;
        return false;
    }
    store_->AbandonWhen(stop);
    bool fits = false;
    {
        const ReadSnapshot snapshot(*store_);
        const Result<qint64> state = snapshot.Begun() ? FileState(*store_) : Result<qint64>(StoreError{});
        fits = state && index_ && *state == indexVersion_;
        if (state && !fits) {
            // The old index goes first, so that two are never held at once.
            index_.reset();
            Result<SearchIndex> read = SearchIndex::Read(*store_);
            if (read) {
                index_.emplace(std::move(*read));
                indexVersion_ = *state;
                fits = true;
            } else if (!(stop && stop())) {
                refusedVersion_ = *state;
            }
        }
    }
    store_->AbandonWhen({});
    // A stopped read is still wanted; a refused one only once the file changes.
    indexWanted_ = !fits && stop && stop();
    return fits;
}

} // namespace tandrel
