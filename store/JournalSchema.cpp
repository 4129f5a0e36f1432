#include "store/JournalSchema.h"

#include "store/TaskStore.h"

#include <span>
#include <string>

namespace tandrel {

namespace journal {

std::string_view ImagePrefix(Image image)
{
    return image == Image::Before ? "b_" : "a_";
}

} // namespace journal

namespace {

using journal::AttachmentColumn;
using journal::Image;
using journal::ImagePrefix;
using journal::ProjectColumns;
using journal::TaskColumns;

constexpr std::string_view CreateEntries
    = "CREATE TABLE IF NOT EXISTS tandrel_journal (id INTEGER PRIMARY KEY AUTOINCREMENT, "
      "change_key INTEGER NOT NULL UNIQUE, name TEXT NOT NULL, made_at TEXT NOT NULL, "
      "state INTEGER NOT NULL DEFAULT 0, bytes INTEGER NOT NULL DEFAULT 0)";
constexpr std::string_view CreateSteps
    = "CREATE TABLE IF NOT EXISTS tandrel_journal_steps (step INTEGER PRIMARY KEY AUTOINCREMENT, "
      "entry INTEGER NOT NULL, row_table TEXT NOT NULL, before_exists INTEGER NOT NULL, "
      "after_exists INTEGER NOT NULL, restores INTEGER)";
constexpr std::string_view IndexStepsByEntry
    = "CREATE INDEX IF NOT EXISTS tandrel_journal_steps_entry ON tandrel_journal_steps(entry)";
// The trash asks of every deleted task whether a restore names it.
constexpr std::string_view IndexStepsByRestored = "CREATE INDEX IF NOT EXISTS tandrel_journal_steps_restores ON "
                                                  "tandrel_journal_steps(restores) WHERE restores IS NOT NULL";
constexpr std::string_view CreateAttachments = "CREATE TABLE IF NOT EXISTS tandrel_journal_attachments "
                                               "(id INTEGER PRIMARY KEY, size INTEGER NOT NULL, data)";
// Copies are told apart by their size and a sample from their middle before
// any whole text is read: files of one kind often share their size (scans of
// one page, exports of one form) and their first bytes (the format's header),
// and reading every copy of that size for each row a change writes made the
// journaled delete of many attachments take a minute.
constexpr std::string_view IndexAttachmentsBySample
    = "CREATE INDEX IF NOT EXISTS tandrel_journal_attachment_sample "
      "ON tandrel_journal_attachments(size, substr(data, size / 2 + 1, 64))";
constexpr std::string_view IndexBeforeAttachments
    = "CREATE INDEX IF NOT EXISTS tandrel_journal_b_attachment ON tandrel_journal_tasks_images(b_attachment) "
      "WHERE b_attachment IS NOT NULL";
constexpr std::string_view IndexAfterAttachments
    = "CREATE INDEX IF NOT EXISTS tandrel_journal_a_attachment ON tandrel_journal_tasks_images(a_attachment) "
      "WHERE a_attachment IS NOT NULL";
// What the connection's next writes are recorded as; a row only while a change is under way.
constexpr std::string_view CreatePendingChange = "CREATE TEMP TABLE IF NOT EXISTS tandrel_pending_change "
                                                 "(change_key INTEGER, name TEXT, made_at TEXT, restores INTEGER)";

// The last of the journal's own tables and indexes made: once it stands, the file has them all.
constexpr std::string_view LastTableObject = "tandrel_journal_a_attachment";

// The last trigger made: once it stands, the connection records.
constexpr std::string_view LastTrigger = "tandrel_journal_projects_delete";

enum class Write { Insert, Update, Delete };

std::string ImageColumns(std::span<const std::string_view> columns, Image image)
{
    std::string listed;
    for (const std::string_view column : columns) {
        listed += ", ";
        listed += ImagePrefix(image);
        listed += column;
    }
    return listed;
}

// The image columns of a table, the attachment's id among them for tasks.
std::string ImageColumnsOf(std::span<const std::string_view> columns, bool hasAttachment, Image image)
{
    std::string listed = ImageColumns(columns, image);
    if (hasAttachment)
        listed += std::string(", ") + std::string(ImagePrefix(image)) + "attachment";
    return listed;
}

std::string CreateImages(std::string_view name, std::span<const std::string_view> columns, bool hasAttachment)
{
    // No declared types: every value keeps the storage class it was written with.
    return "CREATE TABLE IF NOT EXISTS " + std::string(name) + " (step INTEGER PRIMARY KEY"
        + ImageColumnsOf(columns, hasAttachment, Image::Before) + ImageColumnsOf(columns, hasAttachment, Image::After)
        + ")";
}

// A row's attachment text compared with the copies by size and sample first,
// as the index holds them, so that a lookup reads only the copies that could be equal.
std::string AttachmentCopyMatches(std::string_view row)
{
    const std::string value = std::string(row) + "." + std::string(AttachmentColumn);
    const std::string size = "length(CAST(" + value + " AS BLOB))";
    return "size = " + size + " AND substr(data, size / 2 + 1, 64) = substr(" + value + ", " + size
        + " / 2 + 1, 64) AND typeof(data) = typeof(" + value + ") AND data = " + value;
}

// Copies the row's attachment text, unless a copy holds it already, or
// unless the condition (when one is given) is false.
std::string CopyAttachment(std::string_view row, const std::string& condition = {})
{
    const std::string value = std::string(row) + "." + std::string(AttachmentColumn);
    return "INSERT INTO tandrel_journal_attachments (size, data) SELECT length(CAST(" + value + " AS BLOB)), " + value
        + " WHERE " + value + " IS NOT NULL" + (condition.empty() ? std::string() : " AND " + condition)
        + " AND NOT EXISTS (SELECT 1 FROM tandrel_journal_attachments WHERE " + AttachmentCopyMatches(row) + ");";
}

std::string AttachmentCopyId(std::string_view row)
{
    return "(SELECT id FROM tandrel_journal_attachments WHERE " + AttachmentCopyMatches(row) + ")";
}

std::string RowValues(std::span<const std::string_view> columns, std::string_view row)
{
    std::string values;
    for (const std::string_view column : columns)
        values += ", " + std::string(row) + "." + std::string(column);
    return values;
}

std::string RowBytes(std::span<const std::string_view> columns, std::string_view row)
{
    std::string bytes;
    for (const std::string_view column : columns)
        bytes += " + coalesce(length(CAST(" + std::string(row) + "." + std::string(column) + " AS BLOB)), 0)";
    return bytes;
}

// Whether an update left a column exactly as it was.
std::string ColumnUnchanged(std::string_view column)
{
    const std::string before = "OLD." + std::string(column);
    const std::string after = "NEW." + std::string(column);
    return before + " IS " + after + " COLLATE BINARY AND typeof(" + before + ") = typeof(" + after + ")";
}

// Whether an update left the row exactly as it was, as a save without edits does.
std::string RowUnchanged(std::span<const std::string_view> columns, bool hasAttachment)
{
    std::string same = "1";
    for (const std::string_view column : columns)
        same += " AND " + ColumnUnchanged(column);
    if (hasAttachment)
        same += " AND " + ColumnUnchanged(AttachmentColumn);
    return same;
}

std::string CreateTrigger(std::string_view table, std::span<const std::string_view> columns, bool hasAttachment,
                          Write write)
{
    const bool before = write != Write::Insert;
    const bool after = write != Write::Delete;
    const char* event = write == Write::Insert ? "insert" : write == Write::Update ? "update" : "delete";
    const std::string images = "tandrel_journal_" + std::string(table) + "_images";
    std::string sql = "CREATE TEMP TRIGGER IF NOT EXISTS tandrel_journal_" + std::string(table) + "_" + event
        + " AFTER " + event + " ON main." + std::string(table)
        + " WHEN EXISTS (SELECT 1 FROM temp.tandrel_pending_change)"
        + (write == Write::Update ? " AND NOT (" + RowUnchanged(columns, hasAttachment) + ")" : std::string())
        + " BEGIN "
          "INSERT OR IGNORE INTO tandrel_journal (change_key, name, made_at) "
          "SELECT change_key, name, made_at FROM temp.tandrel_pending_change; "
          "INSERT INTO tandrel_journal_steps (entry, row_table, before_exists, after_exists, restores) "
          "SELECT j.id, '"
        + std::string(table) + "', " + (before ? "1" : "0") + ", " + (after ? "1" : "0")
        + ", p.restores FROM temp.tandrel_pending_change p JOIN tandrel_journal j ON j.change_key = p.change_key; ";
    // Most updates keep the attachment: its text is then looked up among the
    // copies once, for the image before, and the image after names the same
    // copy, since every lookup reads the whole text of the copy it finds.
    const std::string attachmentKept
        = write == Write::Update && hasAttachment ? ColumnUnchanged(AttachmentColumn) : std::string();
    if (hasAttachment) {
        if (before)
            sql += CopyAttachment("OLD");
        if (after)
            sql += CopyAttachment("NEW", attachmentKept.empty() ? std::string() : "NOT (" + attachmentKept + ")");
    }
    std::string imageColumns = "step";
    const std::string step = "(SELECT max(step) FROM tandrel_journal_steps)";
    std::string values = step;
    std::string bytes = "0";
    if (before) {
        imageColumns += ImageColumnsOf(columns, hasAttachment, Image::Before);
        values += RowValues(columns, "OLD");
        if (hasAttachment)
            values += ", " + AttachmentCopyId("OLD");
        bytes += RowBytes(columns, "OLD");
    }
    if (after) {
        imageColumns += ImageColumnsOf(columns, hasAttachment, Image::After);
        values += RowValues(columns, "NEW");
        if (hasAttachment && attachmentKept.empty())
            values += ", " + AttachmentCopyId("NEW");
        else if (hasAttachment)
            values += ", CASE WHEN " + attachmentKept + " THEN NULL ELSE " + AttachmentCopyId("NEW") + " END";
        bytes += RowBytes(columns, "NEW");
    }
    sql += "INSERT INTO " + images + " (" + imageColumns + ") VALUES (" + values + "); ";
    if (!attachmentKept.empty())
        sql += "UPDATE " + images + " SET a_attachment = b_attachment WHERE step = " + step + " AND " + attachmentKept
            + "; ";
    sql += "UPDATE tandrel_journal SET bytes = bytes + " + bytes
        + " WHERE change_key = (SELECT change_key FROM temp.tandrel_pending_change); END";
    return sql;
}

Outcome CreateTables(TaskStore& store)
{
    Outcome made;
    for (const std::string& statement :
         {std::string(CreateEntries), std::string(CreateSteps), std::string(IndexStepsByEntry),
          std::string(IndexStepsByRestored), CreateImages("tandrel_journal_tasks_images", TaskColumns, true),
          CreateImages("tandrel_journal_projects_images", ProjectColumns, false), std::string(CreateAttachments),
          std::string(IndexAttachmentsBySample), std::string(IndexBeforeAttachments),
          std::string(IndexAfterAttachments)}) {
        made = made.AndThen([&] { return store.Execute(statement); });
    }
    return made;
}

Outcome CreateTriggers(TaskStore& store)
{
    Outcome made = store.Execute(CreatePendingChange);
    for (const Write write : {Write::Insert, Write::Update, Write::Delete}) {
        made = made.AndThen([&] { return store.Execute(CreateTrigger("tasks", TaskColumns, true, write)); })
                   .AndThen([&] { return store.Execute(CreateTrigger("projects", ProjectColumns, false, write)); });
    }
    return made;
}

} // namespace

Outcome PrepareJournalTables(TaskStore& store)
{
    return store
        .QueryInteger("SELECT COUNT(*) FROM sqlite_master WHERE name=?",
                      QString::fromLatin1(LastTableObject.data(), qsizetype(LastTableObject.size())))
        .AndThen([&](qint64 made) { return made > 0 ? Outcome() : CreateTables(store); });
}

Outcome PrepareJournal(TaskStore& store)
{
    return store
        .QueryInteger("SELECT COUNT(*) FROM temp.sqlite_master WHERE type='trigger' AND name=?",
                      QString::fromLatin1(LastTrigger.data(), qsizetype(LastTrigger.size())))
        .AndThen([&](qint64 prepared) {
            if (prepared > 0)
                return Outcome();
            return PrepareJournalTables(store).AndThen([&] { return CreateTriggers(store); });
        });
}

} // namespace tandrel
