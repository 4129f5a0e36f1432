#include "store/JournaledChange.h"

#include "store/DateTexts.h"
#include "store/JournalBounds.h"
#include "store/JournalSchema.h"
#include "store/TaskStore.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <tuple>

namespace tandrel {

Result<JournaledChange> JournaledChange::Begin(TaskStore& store, const QString& name, qint64 restoresStep)
{
    // The key tells this change from every other program's and connection's
    // at once, without a round trip to agree on a number first.
    const auto key = qint64(QRandomGenerator::global()->generate64() >> 1U);
    return PrepareJournal(store)
        .AndThen([&] { return DropUndoneEntries(store); })
        .AndThen([&] { return store.Execute("DELETE FROM temp.tandrel_pending_change"); })
        .AndThen([&] {
            return store.Execute("INSERT INTO temp.tandrel_pending_change (change_key, name, made_at, restores) "
                                 "VALUES (?, ?, ?, ?)",
                                 key, name, DateTimeText(QDateTime::currentDateTime()),
                                 restoresStep > 0 ? std::variant<qint64, std::nullptr_t>(restoresStep)
                                                  : std::variant<qint64, std::nullptr_t>(nullptr));
        })
        .Map([&] { return JournaledChange(store); });
}

JournaledChange::~JournaledChange()
{
    if (!store_)
        return;
    // The change is recorded already; what follows only tidies. A refusal
    // leaves the journal a change larger than its bounds until the next
    // change tidies it, and a pending row left behind is cleared by the next
    // change before it writes.
    std::ignore = store_->Execute("DELETE FROM temp.tandrel_pending_change");
    std::ignore = KeepJournalWithinBounds(*store_);
}

} // namespace tandrel
