#pragma once

#include "store/TaskStore.h"

#include <tuple>
#include <utility>

namespace tandrel {

// One write transaction on a connection. It takes the write lock at once
// (BEGIN IMMEDIATE), so the statements inside never meet another writer
// half-way, and it is rolled back unless Commit succeeded.
class Transaction {
public:
    // Begins on store; a transaction that could not begin says why.
    static Result<Transaction> Begin(TaskStore& store)
    {
        if (Outcome begun = store.Execute("BEGIN IMMEDIATE"); !begun)
            return begun.Error();
        return Transaction(store);
    }
    ~Transaction()
    {
        // Nothing was committed, so a refused rollback loses nothing: SQLite
        // ends the transaction when the connection closes.
        if (store_ && !committed_)
            std::ignore = store_->Execute("ROLLBACK");
    }
    Transaction(Transaction&& other) noexcept
        : store_(std::exchange(other.store_, nullptr))
        , committed_(other.committed_)
    {
    }
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Outcome Commit()
    {
        Outcome committed = store_->Execute("COMMIT");
        committed_ = committed.Ok();
        return committed;
    }

private:
    explicit Transaction(TaskStore& store)
        : store_(&store)
    {
    }

    TaskStore* store_;
    bool committed_ = false;
};

} // namespace tandrel
