/*
 * Trims the undo journal by deleting whole entries with their steps and their task and project
 * images, then sweeping away attachment copies that no task image names. KeepJournalWithinBounds
 * and DropUndoneEntries each do their dropping in one transaction of their own. DropJournalEntry
 * and DropUnusedAttachmentCopies write in whatever transaction the caller holds, and every caller
 * here runs the sweep after its drops.
 */
#include "store/JournalBounds.h"

#include "store/JournalSchema.h"
#include "store/TaskStore.h"
#include "store/Transaction.h"

#include <vector>

namespace tandrel {

namespace {

// bytes adds each entry's bytes column to the size of every stored attachment copy.
struct JournalSize {
    qint64 entries = 0;
    qint64 bytes = 0;
};

Result<JournalSize> MeasureJournal(TaskStore& store)
{
    return store
        .QueryFirstRow("SELECT (SELECT COUNT(*) FROM tandrel_journal), "
                       "(SELECT coalesce(SUM(bytes), 0) FROM tandrel_journal) "
                       "+ (SELECT coalesce(SUM(size), 0) FROM tandrel_journal_attachments)")
        .Map([](const std::optional<Statement>& row) {
            return row ? JournalSize{row->Integer(0), row->Integer(1)} : JournalSize{};
        });
}

Outcome DropEntriesWhere(TaskStore& store, std::string_view selectEntries)
{
    // All ids are gathered first, so every drop runs after the listing query has read its last
    // row.
    std::vector<qint64> entries;
    Outcome listed = store.Query(selectEntries).AndThen([&](Statement&& query) {
        return query.EachRow([&](const Statement& row) { entries.push_back(row.Integer(0)); });
    });
    for (const qint64 entry : entries)
        listed = listed.AndThen([&] { return DropJournalEntry(store, entry); });
    return listed;
}

} // namespace

Outcome DropJournalEntry(TaskStore& store, qint64 entry)
{
    // Images go first because they are found through the entry's steps; deleting the steps first
    // would leave those images unreachable.
    return store
        .Execute("DELETE FROM tandrel_journal_tasks_images WHERE step IN "
                 "(SELECT step FROM tandrel_journal_steps WHERE entry=?)",
                 entry)
        .AndThen([&] {
            return store.Execute("DELETE FROM tandrel_journal_projects_images WHERE step IN "
                                 "(SELECT step FROM tandrel_journal_steps WHERE entry=?)",
                                 entry);
        })
        .AndThen([&] { return store.Execute("DELETE FROM tandrel_journal_steps WHERE entry=?", entry); })
        .AndThen([&] { return store.Execute("DELETE FROM tandrel_journal WHERE id=?", entry); });
}

Outcome DropUnusedAttachmentCopies(TaskStore& store)
{
    // A copy stays while either image of any task step names it; project images carry no
    // attachment.
    return store.Execute("DELETE FROM tandrel_journal_attachments WHERE NOT EXISTS "
                         "(SELECT 1 FROM tandrel_journal_tasks_images WHERE b_attachment = "
                         "tandrel_journal_attachments.id) AND NOT EXISTS "
                         "(SELECT 1 FROM tandrel_journal_tasks_images WHERE a_attachment = "
                         "tandrel_journal_attachments.id)");
}

Outcome DropUndoneEntries(TaskStore& store)
{
    return store
        .QueryInteger("SELECT EXISTS (SELECT 1 FROM tandrel_journal WHERE state=?)",
                      qint64(journal::EntryState::Undone))
        .AndThen([&](qint64 any) {
            // Skips opening a transaction when no entry is undone.
            if (!any)
                return Outcome();
            return Transaction::Begin(store).AndThen([&](Transaction& transaction) {
                return DropEntriesWhere(store, "SELECT id FROM tandrel_journal WHERE state=1")
                    .AndThen([&] { return DropUnusedAttachmentCopies(store); })
                    .AndThen([&] { return transaction.Commit(); });
            });
        });
}

Outcome KeepJournalWithinBounds(TaskStore& store, JournalBounds bounds)
{
    return MeasureJournal(store).AndThen([&](JournalSize size) {
        if (size.entries <= bounds.entries && size.bytes <= bounds.bytes)
            return Outcome();
        return Transaction::Begin(store).AndThen([&](Transaction& transaction) {
            Outcome dropped;
            // size.entries > 1 keeps the newest entry even when it alone exceeds the byte bound.
            // Example: 1003 entries against the default 1000 loops three times, dropping the
            // lowest id each time.
            while (dropped && size.entries > 1 && (size.entries > bounds.entries || size.bytes > bounds.bytes)) {
                dropped = store.QueryInteger("SELECT MIN(id) FROM tandrel_journal")
                              .AndThen([&](qint64 oldest) { return DropJournalEntry(store, oldest); })
                              .AndThen([&] { return DropUnusedAttachmentCopies(store); })
                              .AndThen([&] { return MeasureJournal(store); })
                              .AndThen([&](JournalSize measured) {
                                  // Measuring again after each drop counts the attachment copies
                                  // the sweep just freed.
                                  size = measured;
                                  return Outcome();
                              });
            }
            return dropped.AndThen([&] { return transaction.Commit(); });
        });
    });
}

} // namespace tandrel
