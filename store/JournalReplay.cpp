/*
 * Undoes or redoes one journal entry inside one transaction, writing each recorded row back to its
 * image before or forward to its image after. ReplayChange picks the entry, and StepsOf lists its
 * steps in replay order. ApplySteps then either runs a large deletion-only entry in two bulk
 * statements, or walks the steps with one TableReplay per table, checking each row against what
 * the change left before writing it. The first row found changed stops the walk; ReplayChange
 * rolls back to a savepoint, and Refuse names the row and sets the entry aside or drops it.
 */
#include "store/JournalReplay.h"

#include "store/JournalBounds.h"
#include "store/JournalSchema.h"
#include "store/TaskStore.h"
#include "store/Transaction.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

namespace tandrel {

namespace {

using journal::EntryState;
using journal::Image;
using journal::ImagePrefix;

// How often a long replay tells how far it has come.
constexpr std::size_t StepsPerProgressReport = 256;

// hasAttachment is true only for tasks, and it doubles as the test for which table a step touches:
// it picks the task wording, the name column and the project-only check.
struct ReplayedTable {
    std::string_view name;
    std::span<const std::string_view> columns;
    bool hasAttachment;
};

constexpr ReplayedTable Tasks{"tasks", journal::TaskColumns, true};
constexpr ReplayedTable Projects{"projects", journal::ProjectColumns, false};

// For Tasks this gives "tandrel_journal_tasks_images".
std::string Images(const ReplayedTable& table)
{
    return "tandrel_journal_" + std::string(table.name) + "_images";
}

// Every query built here aliases the images table as i, and this column name relies on that alias.
std::string ImageColumn(Image image, std::string_view column)
{
    return "i." + std::string(ImagePrefix(image)) + std::string(column);
}

std::string AttachmentText(Image image)
{
    // A scalar subquery that finds no copy yields NULL, so an image without an attachment writes
    // NULL.
    return "(SELECT data FROM tandrel_journal_attachments WHERE id = " + ImageColumn(image, "attachment") + ")";
}

// Every column of the row equal to the image's, byte for byte and type for
// type, whatever collation the table gives the column.
std::string RowEqualsImage(const ReplayedTable& table, Image image)
{
    // Each clause begins with AND, so the text can follow a WHERE condition directly.
    std::string sql;
    for (const std::string_view column : table.columns) {
        const std::string stored = "t." + std::string(column);
        const std::string imaged = ImageColumn(image, column);
        // IS treats two NULLs as equal, and COLLATE BINARY overrides a case-folding collation.
        // typeof rejects matches SQLite allows across types, such as integer 1 against real 1.0.
        sql.append(" AND ").append(stored).append(" IS ").append(imaged);
        sql.append(" COLLATE BINARY AND typeof(").append(stored).append(") = typeof(").append(imaged).append(")");
    }
    // When the image has no attachment, the row must hold NULL; otherwise the copy with the
    // image's id must have the same type and bytes as the row's attachment.
    if (table.hasAttachment) {
        const std::string stored = "t." + std::string(journal::AttachmentColumn);
        sql += " AND CASE WHEN " + ImageColumn(image, "attachment") + " IS NULL THEN " + stored
            + " IS NULL ELSE EXISTS (SELECT 1 FROM tandrel_journal_attachments c WHERE c.id = "
            + ImageColumn(image, "attachment") + " AND typeof(c.data) = typeof(" + stored + ") AND c.data = " + stored
            + " COLLATE BINARY) END";
    }
    return sql;
}

std::string RowMatchesSql(const ReplayedTable& table, Image image)
{
    // Answers 1 only when the row with the image's id still exists and equals the image in every
    // column; a missing row answers 0.
    return "SELECT EXISTS (SELECT 1 FROM main." + std::string(table.name) + " t JOIN " + Images(table)
        + " i ON t.id = " + ImageColumn(image, "id") + " WHERE i.step = ?" + RowEqualsImage(table, image) + ")";
}

// No row where the image's row would go; a project also has no task that
// would lose its project.
std::string RowAbsentSql(const ReplayedTable& table, Image image)
{
    // Looks for a row at the id the target image would write; ?1 is the step.
    const std::string id = "(SELECT " + ImageColumn(image, "id") + " FROM " + Images(table) + " i WHERE i.step = ?1)";
    std::string sql = "SELECT NOT EXISTS (SELECT 1 FROM main." + std::string(table.name) + " WHERE id = " + id + ")";
    return sql;
}

std::string ProjectKeepsNoTasksSql()
{
    // Checks both image ids, so a project is not deleted while a task points at it under either
    // id.
    return "SELECT NOT EXISTS (SELECT 1 FROM main.tasks WHERE project_id = "
           "(SELECT i.a_id FROM tandrel_journal_projects_images i WHERE i.step = ?1) OR project_id = "
           "(SELECT i.b_id FROM tandrel_journal_projects_images i WHERE i.step = ?1))";
}

std::string ColumnList(const ReplayedTable& table)
{
    // ColumnList and ImageValues walk the columns in the same order and put the attachment last,
    // so INSERT and UPDATE pair each column with its image value.
    std::string listed;
    for (const std::string_view column : table.columns)
        listed += (listed.empty() ? "" : ", ") + std::string(column);
    if (table.hasAttachment)
        listed += ", " + std::string(journal::AttachmentColumn);
    return listed;
}

std::string ImageValues(const ReplayedTable& table, Image image)
{
    std::string values;
    for (const std::string_view column : table.columns)
        values += (values.empty() ? "" : ", ") + ImageColumn(image, column);
    if (table.hasAttachment)
        values += ", " + AttachmentText(image);
    return values;
}

std::string InsertSql(const ReplayedTable& table, Image image)
{
    // INSERT ... SELECT copies the step's image row straight in, so no value passes through C++.
    return "INSERT INTO main." + std::string(table.name) + " (" + ColumnList(table) + ") SELECT "
        + ImageValues(table, image) + " FROM " + Images(table) + " i WHERE i.step = ?";
}

std::string UpdateSql(const ReplayedTable& table, Image to, Image from)
{
    // ?1 appears in both subqueries, so the one bound step fills both. The values come from the
    // target image, and the row is found by the source image's id.
    return "UPDATE main." + std::string(table.name) + " SET (" + ColumnList(table) + ") = (SELECT "
        + ImageValues(table, to) + " FROM " + Images(table) + " i WHERE i.step = ?1) WHERE id = (SELECT "
        + ImageColumn(from, "id") + " FROM " + Images(table) + " i WHERE i.step = ?1)";
}

std::string DeleteSql(const ReplayedTable& table, Image from)
{
    return "DELETE FROM main." + std::string(table.name) + " WHERE id = (SELECT " + ImageColumn(from, "id") + " FROM "
        + Images(table) + " i WHERE i.step = ?)";
}

std::string ChangedRowSql(const ReplayedTable& table)
{
    // Tasks keep their name in a task column and projects in name. The current row's text is
    // preferred, then the after image's, then the before image's.
    const std::string named = table.hasAttachment ? "task" : "name";
    return "SELECT coalesce((SELECT " + named + " FROM main." + std::string(table.name)
        + " WHERE id = coalesce(i.a_id, i.b_id)), i.a_" + named + ", i.b_" + named + ") FROM " + Images(table)
        + " i WHERE i.step = ?";
}

// One step of an entry: a row of one table, with the images it has.
struct Step {
    qint64 step = 0;
    const ReplayedTable* table = nullptr;
    // Whether the row exists in the image before and in the image after; one of them false marks
    // an insert or a delete.
    bool beforeExists = false;
    bool afterExists = false;
};

// The statements of one table's steps, prepared once for a whole entry:
// an undo of every task deleted at once replays tens of thousands.
class TableReplay {
public:
    // from is the image the table should match now, and to is the image written; an undo goes from
    // After to Before.
    TableReplay(TaskStore& store, const ReplayedTable& table, Image from, Image to)
        : store_(store)
        , table_(table)
        , from_(from)
        , to_(to)
    {
    }

    // Whether the row stands as the change left it (or found it, for a redo).
    Result<bool> RowIsAsRecorded(const Step& step, bool fromExists)
    {
        // A row the source image holds must match it exactly. Otherwise no row may sit at the
        // target id, so an insert never overwrites a row.
        Result<bool> recorded = Ask(fromExists ? rowMatches_ : rowAbsent_,
                                    fromExists ? RowMatchesSql(table_, from_) : RowAbsentSql(table_, to_), step.step);
        // The extra check applies only to a project step that deletes the project: a task still
        // pointing at it would be left without its project.
        if (!recorded || !*recorded || table_.hasAttachment || !fromExists || Exists(step, to_))
            return recorded;
        return Ask(keepsNoTasks_, ProjectKeepsNoTasksSql(), step.step);
    }

    Outcome Apply(const Step& step)
    {
        const bool fromExists = Exists(step, from_);
        const bool toExists = Exists(step, to_);
        // A missing target image means delete, a missing source image means insert, and both
        // present mean update.
        if (!toExists)
            return Run(remove_, DeleteSql(table_, from_), step.step);
        if (!fromExists)
            return Run(insert_, InsertSql(table_, to_), step.step);
        return Run(update_, UpdateSql(table_, to_, from_), step.step);
    }

    Result<QString> ChangedRow(qint64 step)
    {
        // Reads the current tables, so after the rollback it shows the name as it stood before the
        // replay.
        return store_.QueryFirstRow(ChangedRowSql(table_), step).Map([this](const std::optional<Statement>& row) {
            const QString name = row ? row->Text(0) : QString();
            return (table_.hasAttachment ? QStringLiteral("the task “") : QStringLiteral("the project “")) + name
                + QStringLiteral("”");
        });
    }

    static bool Exists(const Step& step, Image image)
    {
        return image == Image::Before ? step.beforeExists : step.afterExists;
    }

private:
    Result<Statement*> Prepared(std::optional<Statement>& statement, const std::string& sql)
    {
        // A reused statement is reset before it is bound again; the first call prepares and keeps
        // one, so each of the six kinds is compiled once per TableReplay.
        if (statement) {
            statement->Reset();
            return &*statement;
        }
        Result<Statement> prepared = store_.Query(sql);
        if (!prepared)
            return prepared.Error();
        statement.emplace(std::move(*prepared));
        return &*statement;
    }

    Result<bool> Ask(std::optional<Statement>& statement, const std::string& sql, qint64 step)
    {
        return Prepared(statement, sql).AndThen([&](Statement* prepared) -> Result<bool> {
            return prepared->BindAll(step).AndThen([&] { return prepared->NextRow(); }).Map([&](bool onRow) {
                // A query that yields no row answers false, as does 0.
                return onRow && prepared->Integer(0) != 0;
            });
        });
    }

    Outcome Run(std::optional<Statement>& statement, const std::string& sql, qint64 step)
    {
        return Prepared(statement, sql).AndThen([&](Statement* prepared) {
            return prepared->BindAll(step).AndThen([&] { return prepared->Run(); });
        });
    }

    TaskStore& store_;
    const ReplayedTable& table_;
    Image from_;
    Image to_;
    std::optional<Statement> rowMatches_;
    std::optional<Statement> rowAbsent_;
    std::optional<Statement> keepsNoTasks_;
    std::optional<Statement> insert_;
    std::optional<Statement> update_;
    std::optional<Statement> remove_;
};

struct Entry {
    qint64 id = 0;
    QString name;
};

Result<std::optional<Entry>> EntryToReplay(TaskStore& store, ReplayDirection direction)
{
    // Undo takes the newest entry still made, redo the oldest undone. With ids 1 to 5 made, two
    // undos mark 5 then 4 undone, and redo then picks 4, the one undone last. Entries set aside
    // match neither state.
    const char* sql = direction == ReplayDirection::Undo
        ? "SELECT id, name FROM tandrel_journal WHERE state=? ORDER BY id DESC LIMIT 1"
        : "SELECT id, name FROM tandrel_journal WHERE state=? ORDER BY id ASC LIMIT 1";
    const auto state = qint64(direction == ReplayDirection::Undo ? EntryState::Made : EntryState::Undone);
    return store.QueryFirstRow(sql, state).Map([](const std::optional<Statement>& row) {
        return row ? std::optional<Entry>(Entry{row->Integer(0), row->Text(1)}) : std::optional<Entry>();
    });
}

Result<std::vector<Step>> StepsOf(TaskStore& store, qint64 entry, ReplayDirection direction)
{
    // Undo walks the steps newest first, so later writes are reverted before earlier ones: a task
    // inserted into a new project is deleted before the project.
    const char* sql = direction == ReplayDirection::Undo
        ? "SELECT step, row_table, before_exists, after_exists FROM tandrel_journal_steps WHERE entry=? "
          "ORDER BY step DESC"
        : "SELECT step, row_table, before_exists, after_exists FROM tandrel_journal_steps WHERE entry=? "
          "ORDER BY step ASC";
    return store.Query(sql, entry).AndThen([](Statement&& query) {
        std::vector<Step> steps;
        return query
            .EachRow([&](const Statement& row) {
                // Any table name other than "projects" is read as tasks.
                steps.push_back(Step{row.Integer(0), row.Text(1) == QLatin1String("projects") ? &Projects : &Tasks,
                                     row.Integer(2) != 0, row.Integer(3) != 0});
            })
            .Map([&] { return std::move(steps); });
    });
}

struct StepsOutcome {
    // The step whose row was changed outside the program; 0 when every step was applied.
    qint64 refusedStep = 0;
    const ReplayedTable* refusedTable = nullptr;
    // The target-image id of the first task step, in replay order, whose row the replay leaves in
    // place.
    qint64 taskId = 0;
};

// From this many steps on, an entry that only deleted tasks is replayed in
// two statements rather than two a task: the undo of deleting every task of
// a full file writes tens of thousands of rows back.
constexpr std::size_t StepsWorthReplayingAtOnce = 64;

bool OnlyDeletesTasks(const std::vector<Step>& steps)
{
    // Example: an entry of 64 task deletions qualifies; 63 steps, or 64 with one project step, are
    // replayed step by step.
    return steps.size() >= StepsWorthReplayingAtOnce && std::all_of(steps.begin(), steps.end(), [](const Step& step) {
               return step.table == &Tasks && step.beforeExists && !step.afterExists;
           });
}

// One statement writes them all, so all there is to tell is before and after it.
void Report(const std::function<void(double)>& progress, double share)
{
    if (progress)
        progress(share);
}

constexpr std::string_view EntryTaskImages = " FROM tandrel_journal_steps s JOIN tandrel_journal_tasks_images i "
                                             "ON i.step = s.step";

// Undo: every task the entry deleted goes back at once, unless another task
// took the id of one: then nothing is written, and false.
Result<bool> RestoreDeletedTasksAtOnce(TaskStore& store, qint64 entry, const std::function<void(double)>& progress)
{
    // If any live task already holds one of the before ids, the bulk insert would collide. false
    // sends the entry down the step path, which refuses at the taken id and names it.
    return store
        .QueryInteger("SELECT EXISTS (SELECT 1" + std::string(EntryTaskImages)
                          + " JOIN main.tasks t ON t.id = i.b_id WHERE s.entry = ?)",
                      entry)
        .AndThen([&](qint64 taken) -> Result<bool> {
            if (taken)
                return false;
            Report(progress, 0.0);
            // The rows are inserted newest step first, the same order the step path uses for an
            // undo.
            return store
                .Execute("INSERT INTO main.tasks (" + ColumnList(Tasks) + ") SELECT "
                             + ImageValues(Tasks, Image::Before) + std::string(EntryTaskImages)
                             + " WHERE s.entry = ? ORDER BY s.step DESC",
                         entry)
                .Map([&] {
                    Report(progress, 1.0);
                    return true;
                });
        });
}

// Redo: the tasks are deleted again at once, when every one of them still
// equals its image; otherwise nothing is written, and false.
Result<bool> DeleteTasksAgainAtOnce(TaskStore& store, qint64 entry, std::size_t tasks,
                                    const std::function<void(double)>& progress)
{
    // Counts the deleted tasks whose id is in the table again and equals its before image; any
    // count below the step count means one was changed or is gone.
    return store
        .QueryInteger("SELECT COUNT(*)" + std::string(EntryTaskImages)
                          + " JOIN main.tasks t ON t.id = i.b_id WHERE s.entry = ?"
                          + RowEqualsImage(Tasks, Image::Before),
                      entry)
        .AndThen([&](qint64 unchanged) -> Result<bool> {
            if (unchanged != qint64(tasks))
                return false;
            Report(progress, 0.0);
            return store
                .Execute("DELETE FROM main.tasks WHERE id IN (SELECT i.b_id" + std::string(EntryTaskImages)
                             + " WHERE s.entry = ?)",
                         entry)
                .Map([&] {
                    Report(progress, 1.0);
                    return true;
                });
        });
}

// The deletions of a large entry replayed at once; nothing when they cannot
// be, and the steps are replayed one by one, which names the row in the way.
Result<std::optional<StepsOutcome>> ApplyDeletionsAtOnce(TaskStore& store, qint64 entry, const std::vector<Step>& steps,
                                                         const std::function<void(double)>& progress,
                                                         ReplayDirection direction)
{
    if (!OnlyDeletesTasks(steps))
        return std::optional<StepsOutcome>();
    if (direction == ReplayDirection::Redo)
        return DeleteTasksAgainAtOnce(store, entry, steps.size(), progress).Map([](bool deleted) {
            // A redone deletion leaves no task, so the answer carries taskId 0.
            return deleted ? std::optional<StepsOutcome>(StepsOutcome{}) : std::optional<StepsOutcome>();
        });
    return RestoreDeletedTasksAtOnce(store, entry, progress)
        .AndThen([&](bool restored) -> Result<std::optional<StepsOutcome>> {
            if (!restored)
                return std::optional<StepsOutcome>();
            // For an undo the steps arrive newest first, so front() is the task the step path
            // would also report first.
            return store.QueryInteger("SELECT b_id FROM tandrel_journal_tasks_images WHERE step=?", steps.front().step)
                .Map([](qint64 taskId) {
                    return std::optional<StepsOutcome>(StepsOutcome{0, nullptr, taskId});
                });
        });
}

Result<StepsOutcome> ApplySteps(TaskStore& store, qint64 entry, const std::vector<Step>& steps,
                                ReplayDirection direction, const std::function<void(double)>& progress)
{
    // An error or a bulk result ends here; an empty optional falls through to the step-by-step
    // walk.
    if (Result<std::optional<StepsOutcome>> atOnce = ApplyDeletionsAtOnce(store, entry, steps, progress, direction);
        !atOnce || *atOnce)
        return atOnce ? **atOnce : Result<StepsOutcome>(atOnce.Error());
    // Undo checks rows against the after image and writes the before image; redo does the reverse.
    const Image from = direction == ReplayDirection::Undo ? Image::After : Image::Before;
    const Image to = direction == ReplayDirection::Undo ? Image::Before : Image::After;
    TableReplay tasks(store, Tasks, from, to);
    TableReplay projects(store, Projects, from, to);
    StepsOutcome outcome;
    for (std::size_t done = 0; done < steps.size(); ++done) {
        const Step& step = steps[done];
        TableReplay& replay = step.table == &Tasks ? tasks : projects;
        // Each step is checked just before it is written, so earlier steps may already be applied
        // when one is refused; ReplayChange's savepoint takes them back.
        const Result<bool> recorded = replay.RowIsAsRecorded(step, TableReplay::Exists(step, from));
        if (!recorded)
            return recorded.Error();
        if (!*recorded)
            return StepsOutcome{step.step, step.table, 0};
        if (const Outcome applied = replay.Apply(step); !applied)
            return applied.Error();
        // Undo reads b_id, the id in the before image it just wrote, and redo reads a_id; only the
        // first such task is kept.
        if (outcome.taskId == 0 && step.table == &Tasks && TableReplay::Exists(step, to)) {
            const Result<qint64> id = store.QueryInteger(
                direction == ReplayDirection::Undo ? "SELECT b_id FROM tandrel_journal_tasks_images WHERE step=?"
                                                   : "SELECT a_id FROM tandrel_journal_tasks_images WHERE step=?",
                step.step);
            if (!id)
                return id.Error();
            outcome.taskId = *id;
        }
        // Reports at steps 0, 256, 512 and so on: 600 steps report 0, about 0.43 and about 0.85.
        // The step path never reports 1.
        if (progress && done % StepsPerProgressReport == 0)
            progress(double(done) / double(steps.size()));
    }
    return outcome;
}

Result<ReplayAnswer> Refuse(TaskStore& store, const Entry& entry, ReplayDirection direction, const StepsOutcome& steps)
{
    const Image from = direction == ReplayDirection::Undo ? Image::After : Image::Before;
    const Image to = direction == ReplayDirection::Undo ? Image::Before : Image::After;
    TableReplay table(store, *steps.refusedTable, from, to);
    // Runs after the rollback to the savepoint and before the commit, so the name read and the
    // state change land in the same transaction.
    return table.ChangedRow(steps.refusedStep).AndThen([&](const QString& changedRow) -> Result<ReplayAnswer> {
        const Outcome putAway = direction == ReplayDirection::Undo
            ? store.Execute("UPDATE tandrel_journal SET state=? WHERE id=?", qint64(EntryState::SetAside), entry.id)
            : DropJournalEntry(store, entry.id);
        return putAway.Map([&] { return ReplayAnswer(RefusedReplay{entry.name, changedRow}); });
    });
}

} // namespace

Result<ReplayAnswer> ReplayChange(TaskStore& store, ReplayDirection direction,
                                  const std::function<void(double)>& progress)
{
    return PrepareJournalTables(store)
        .AndThen([&] { return Transaction::Begin(store); })
        .AndThen([&](Transaction& transaction) -> Result<ReplayAnswer> {
            // Where a refused replay goes back to, keeping the transaction for setting its change aside.
            if (const Outcome marked = store.Execute("SAVEPOINT replay_start"); !marked)
                return marked.Error();
            const Result<std::optional<Entry>> entry = EntryToReplay(store, direction);
            if (!entry)
                return entry.Error();
            if (!*entry)
                return ReplayAnswer(NothingToReplay{});
            const Entry& replayed = **entry;
            return StepsOf(store, replayed.id, direction)
                .AndThen([&](const std::vector<Step>& steps) {
                    return ApplySteps(store, replayed.id, steps, direction, progress);
                })
                .AndThen([&](const StepsOutcome& steps) -> Result<ReplayAnswer> {
                    if (steps.refusedStep != 0) {
                        // Nothing of the change is kept: the rows go back as they were before the replay began.
                        if (const Outcome rolledBack = store.Execute("ROLLBACK TO replay_start"); !rolledBack)
                            return rolledBack.Error();
                        return Refuse(store, replayed, direction, steps).AndThen([&](ReplayAnswer&& answer) {
                            return transaction.Commit().Map([&] { return std::move(answer); });
                        });
                    }
                    // On success the entry changes state: an undone entry becomes redoable, and a
                    // redone entry becomes undoable again.
                    const auto state
                        = qint64(direction == ReplayDirection::Undo ? EntryState::Undone : EntryState::Made);
                    return store.Execute("UPDATE tandrel_journal SET state=? WHERE id=?", state, replayed.id)
                        .AndThen([&] { return transaction.Commit(); })
                        .Map([&] {
                            return ReplayAnswer(ReplayedChange{replayed.name, steps.taskId});
                        });
                });
        });
}

Result<ReplayableChanges> ReadReplayableChanges(TaskStore& store)
{
    ReplayableChanges changes;
    // The two names are read separately; a state with no entry leaves its field empty.
    return PrepareJournalTables(store)
        .AndThen([&] { return EntryToReplay(store, ReplayDirection::Undo); })
        .AndThen([&](const std::optional<Entry>& undo) {
            if (undo)
                changes.undo = undo->name;
            return EntryToReplay(store, ReplayDirection::Redo);
        })
        .Map([&](const std::optional<Entry>& redo) {
            if (redo)
                changes.redo = redo->name;
            return changes;
        });
}

} // namespace tandrel
