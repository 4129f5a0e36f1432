#pragma once

#include "store/TaskStore.h"

namespace tandrel {

// One write transaction on a connection. It takes the write lock at once
// (BEGIN IMMEDIATE), so the statements inside never meet another writer
// half-way, and it is rolled back unless Commit succeeded.
class Transaction {
public:
    explicit Transaction(TaskStore& store)
        : store_(store)
        , begun_(store.Execute("BEGIN IMMEDIATE"))
    {
    }
    ~Transaction()
    {
        if (begun_ && !committed_)
            store_.Execute("ROLLBACK");
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool Begun() const { return begun_; }
    void Commit() { committed_ = begun_ && store_.Execute("COMMIT"); }

private:
    TaskStore& store_;
    const bool begun_;
    bool committed_ = false;
};

} // namespace tandrel
