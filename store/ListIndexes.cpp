/*
 * Finds which list indexes the file lacks and remakes them. MissingListIndexes compares each
 * index's statement with the sql text sqlite_master holds under its name. BuildListIndexes takes
 * that list and, for each index, drops whatever stands under the name and creates it again in its
 * own transaction.
 */
#include "store/ListIndexes.h"

#include "store/TaskStore.h"
#include "store/Transaction.h"

namespace tandrel {

Result<std::vector<ListIndex>> MissingListIndexes(TaskStore& store)
{
    std::vector<ListIndex> missing;
    for (const ListIndex& index : ListIndexes) {
        const Result<std::optional<Statement>> found
            = store.QueryFirstRow("SELECT sql FROM sqlite_master WHERE type='index' AND name=?",
                                  QString::fromLatin1(index.name.data(), qsizetype(index.name.size())));
        if (!found)
            return found.Error();
        const QLatin1String statement(index.statement.data(), qsizetype(index.statement.size()));
        // The comparison is exact text, so a same-named index whose stored sql differs in any
        // character is rebuilt.
        if (!*found || (*found)->Text(0) != statement)
            missing.push_back(index);
    }
    return missing;
}

Outcome BuildListIndexes(TaskStore& store, const std::vector<ListIndex>& indexes, const std::function<bool()>& stop)
{
    store.AbandonWhen(stop);
    for (const ListIndex& index : indexes) {
        // stop is tested before it is called, so an empty function means never stop.
        if (stop && stop())
            return StoreError{QStringLiteral("stopped"), 0};
        // One transaction per index: a half-made one is rolled back whole.
        Result<Transaction> transaction = Transaction::Begin(store);
        if (!transaction)
            return transaction.Error();
        // A name holds one thing: an index of another shape under it goes first.
        const std::string drop = "DROP INDEX IF EXISTS " + std::string(index.name);
        if (Outcome dropped = store.Execute(drop); !dropped)
            return dropped.Error();
        if (Outcome made = store.Execute(index.statement); !made)
            return made.Error();
        if (Outcome committed = transaction->Commit(); !committed)
            return committed.Error();
    }
    store.AbandonWhen({});
    return {};
}

} // namespace tandrel
