#include "store/ListIndexes.h"

#include "store/TaskStore.h"

namespace tandrel {

std::vector<ListIndex> MissingListIndexes(TaskStore& store)
{
    std::vector<ListIndex> missing;
    for (const ListIndex& index : ListIndexes) {
        Statement query = store.Query("SELECT sql FROM sqlite_master WHERE type='index' AND name=?",
                                      QString::fromLatin1(index.name.data(), qsizetype(index.name.size())));
        const bool found = query.NextRow();
        if (!found || query.Text(0) != QLatin1String(index.statement.data(), qsizetype(index.statement.size())))
            missing.push_back(index);
    }
    return missing;
}

bool BuildListIndexes(TaskStore& store, const std::vector<ListIndex>& indexes, const std::function<bool()>& stop)
{
    store.AbandonWhen(stop);
    bool built = true;
    for (const ListIndex& index : indexes) {
        if (stop && stop())
            return false;
        // A name can only hold one form: an index of another shape under it goes first.
        const std::string drop = "DROP INDEX IF EXISTS " + std::string(index.name);
        const bool made = store.Execute("BEGIN IMMEDIATE") && store.Execute(drop) && store.Execute(index.statement)
                          && store.Execute("COMMIT");
        if (!made) {
            // The rollback itself must not be stopped.
            store.AbandonWhen({});
            store.Execute("ROLLBACK");
            store.AbandonWhen(stop);
            built = false;
        }
    }
    store.AbandonWhen({});
    return built;
}

} // namespace tandrel
