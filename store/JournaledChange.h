#pragma once

#include "store/Result.h"

#include <QString>

#include <utility>

namespace tandrel {

class TaskStore;

// Records every row its connection writes, while it lives, as one change of
// the journal named as a person would name it ("Delete Task"). The rows are
// recorded in the same transaction as the writes, so a write that fails
// leaves no record, and one that is kept is always recorded. A change that
// wrote nothing leaves no entry.
class JournaledChange {
public:
    // Starts recording on store. restoresStep names the trash step a restore
    // brings back, 0 for any other change.
    static Result<JournaledChange> Begin(TaskStore& store, const QString& name, qint64 restoresStep = 0);

    // Stops recording, then keeps the journal within its bounds.
    ~JournaledChange();
    JournaledChange(JournaledChange&& other) noexcept
        : store_(std::exchange(other.store_, nullptr))
    {
    }
    JournaledChange& operator=(JournaledChange&&) = delete;
    JournaledChange(const JournaledChange&) = delete;
    JournaledChange& operator=(const JournaledChange&) = delete;

private:
    explicit JournaledChange(TaskStore& store)
        : store_(&store)
    {
    }

    TaskStore* store_;
};

// What write returns, with every row it wrote on store recorded as one change named name.
template <typename Write> auto Journaled(TaskStore& store, const QString& name, Write&& write)
{
    using Written = decltype(write());
    Result<JournaledChange> change = JournaledChange::Begin(store, name);
    if (!change)
        return Written(change.Error());
    return write();
}

} // namespace tandrel
