#include "store/Trash.h"

#include "store/JournalBounds.h"
#include "store/JournalSchema.h"
#include "store/JournaledChange.h"
#include "store/TaskStore.h"
#include "store/Transaction.h"

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <variant>

namespace tandrel {

namespace {

using journal::EntryState;

constexpr auto Made = qint64(EntryState::Made);
constexpr auto SetAside = qint64(EntryState::SetAside);

// The steps in the trash with their entries: task rows deleted by a change
// that still counts as made, and not restored by another such change since.
// Its placeholders ?1 and ?2 take the two states that count as made;
// narrowedBy adds a condition on s.step.
std::string TrashedStepsSql(std::string_view narrowedBy = {})
{
    return "SELECT s.step AS step, s.entry AS entry FROM tandrel_journal_steps s "
           "JOIN tandrel_journal j ON j.id = s.entry "
           "WHERE s.row_table = 'tasks' AND s.before_exists = 1 AND s.after_exists = 0 AND j.state IN (?1, ?2) "
           "AND NOT EXISTS (SELECT 1 FROM tandrel_journal_steps r JOIN tandrel_journal rj ON rj.id = r.entry "
           "WHERE r.restores = s.step AND rj.state IN (?1, ?2))"
        + std::string(narrowedBy);
}

// The bytes of a deleted row's values, counted as the journal counts them
// when it records the row.
std::string DeletedRowBytesSql()
{
    std::string bytes = "0";
    for (const std::string_view column : journal::TaskColumns)
        bytes += " + coalesce(length(CAST(i.b_" + std::string(column) + " AS BLOB)), 0)";
    return bytes;
}

// What a restore writes into a column: the deleted row's value, but for its
// id when another task has it now (NULL makes SQLite choose a new one), and
// its project when ?1 names another.
std::string RestoredValue(std::string_view column)
{
    std::string imaged = "i.b_" + std::string(column);
    if (column == "id")
        return "CASE WHEN EXISTS (SELECT 1 FROM main.tasks WHERE id = " + imaged + ") THEN NULL ELSE " + imaged
            + " END";
    if (column == "project_id")
        return "coalesce(?1, " + imaged + ")";
    return imaged;
}

std::string RestoreSql()
{
    std::string columns;
    std::string values;
    for (const std::string_view column : journal::TaskColumns) {
        if (!columns.empty()) {
            columns += ", ";
            values += ", ";
        }
        columns += column;
        values += RestoredValue(column);
    }
    return "INSERT INTO main.tasks (" + columns + ", " + std::string(journal::AttachmentColumn) + ") SELECT " + values
        + ", (SELECT data FROM tandrel_journal_attachments WHERE id = i.b_attachment) "
          "FROM tandrel_journal_tasks_images i WHERE i.step = ?2";
}

// What a restore finds of a trashed step.
struct DeletedRow {
    qint64 projectId = 0;
    QString projectName;
    bool projectExists = false;
};

Result<std::optional<DeletedRow>> ReadDeletedRow(TaskStore& store, qint64 step)
{
    return store
        .QueryFirstRow("SELECT i.b_project_id, p.name, p.id IS NOT NULL FROM (" + TrashedStepsSql(" AND s.step = ?3")
                           + ") t JOIN tandrel_journal_tasks_images i ON i.step = t.step "
                             "LEFT JOIN main.projects p ON p.id = i.b_project_id",
                       Made, SetAside, step)
        .Map([](const std::optional<Statement>& row) {
            if (!row)
                return std::optional<DeletedRow>();
            return std::optional<DeletedRow>(DeletedRow{row->Integer(0), row->Text(1), row->Integer(2) != 0});
        });
}

struct TargetProject {
    qint64 id = 0;
    QString name;
};

Result<std::optional<TargetProject>> DefaultProject(TaskStore& store)
{
    return store.QueryFirstRow("SELECT id, name FROM projects WHERE LOWER(name)='default project' LIMIT 1")
        .Map([](const std::optional<Statement>& row) {
            return row ? std::optional<TargetProject>(TargetProject{row->Integer(0), row->Text(1)})
                       : std::optional<TargetProject>();
        });
}

// Inserts the deleted row as one change that names the step it restores.
Result<qint64> InsertDeletedRow(TaskStore& store, qint64 step, std::optional<qint64> otherProject)
{
    Result<JournaledChange> change = JournaledChange::Begin(store, QStringLiteral("Restore Task"), step);
    if (!change)
        return change.Error();
    const auto project = otherProject ? std::variant<qint64, std::nullptr_t>(*otherProject)
                                      : std::variant<qint64, std::nullptr_t>(nullptr);
    return store.Execute(RestoreSql(), project, step).Map([&] { return store.LastInsertedId(); });
}

// Forgets the trashed step, or every one without a step, with their images,
// the entries left without steps and the attachment copies no image names any
// more; all or nothing. progress hears the share done after each statement.
Outcome ForgetTrashedSteps(TaskStore& store, std::optional<qint64> step, const std::function<void(double)>& progress)
{
    const std::string collect = "INSERT INTO temp.tandrel_forgotten_steps (entry, step) SELECT entry, step FROM ("
        + TrashedStepsSql(step ? " AND s.step = ?3" : "") + ")";
    // The journal's bounds count each entry's bytes; those of the forgotten rows no longer take room.
    const std::string shrinkEntries = "UPDATE tandrel_journal SET bytes = max(0, bytes - f.freed) FROM "
                                      "(SELECT f.entry AS entry, SUM("
        + DeletedRowBytesSql()
        + ") AS freed FROM temp.tandrel_forgotten_steps f "
          "JOIN tandrel_journal_tasks_images i ON i.step = f.step GROUP BY f.entry) f "
          "WHERE tandrel_journal.id = f.entry";
    const std::array<std::function<Outcome()>, 8> statements = {
        [&] {
            return store.Execute("CREATE TEMP TABLE IF NOT EXISTS tandrel_forgotten_steps "
                                 "(entry INTEGER NOT NULL, step INTEGER NOT NULL, PRIMARY KEY (entry, step)) "
                                 "WITHOUT ROWID");
        },
        [&] { return store.Execute("DELETE FROM temp.tandrel_forgotten_steps"); },
        [&] { return step ? store.Execute(collect, Made, SetAside, *step) : store.Execute(collect, Made, SetAside); },
        [&] { return store.Execute(shrinkEntries); },
        [&] {
            return store.Execute("DELETE FROM tandrel_journal_tasks_images WHERE step IN "
                                 "(SELECT step FROM temp.tandrel_forgotten_steps)");
        },
        [&] {
            return store.Execute("DELETE FROM tandrel_journal_steps WHERE step IN "
                                 "(SELECT step FROM temp.tandrel_forgotten_steps)");
        },
        [&] {
            return store.Execute("DELETE FROM tandrel_journal WHERE id IN (SELECT entry FROM "
                                 "temp.tandrel_forgotten_steps) AND NOT EXISTS (SELECT 1 FROM "
                                 "tandrel_journal_steps s WHERE s.entry = tandrel_journal.id)");
        },
        [&] { return DropUnusedAttachmentCopies(store); },
    };
    return PrepareJournalTables(store)
        .AndThen([&] { return Transaction::Begin(store); })
        .AndThen([&](Transaction& transaction) {
            Outcome done;
            for (std::size_t index = 0; index < statements.size() && done; ++index) {
                done = statements[index]();
                if (progress)
                    progress(double(index + 1) / double(statements.size() + 1));
            }
            return done.AndThen([&] { return transaction.Commit(); });
        });
}

} // namespace

Result<QList<TrashedTask>> ReadTrash(TaskStore& store)
{
    // A project deleted with its tasks is named as the journal last recorded it.
    const std::string sql = "SELECT t.step, i.b_task, coalesce((SELECT name FROM main.projects WHERE id = "
                            "i.b_project_id), (SELECT CASE WHEN p.a_id = i.b_project_id THEN p.a_name ELSE p.b_name "
                            "END FROM tandrel_journal_projects_images p WHERE p.a_id = i.b_project_id OR p.b_id = "
                            "i.b_project_id ORDER BY p.step DESC LIMIT 1), ''), j.made_at, "
                            "i.b_attachment IS NOT NULL FROM ("
        + TrashedStepsSql()
        + ") t JOIN tandrel_journal_tasks_images i ON i.step = t.step "
          "JOIN tandrel_journal j ON j.id = t.entry ORDER BY t.step DESC";
    return PrepareJournalTables(store)
        .AndThen([&] { return store.Query(sql, Made, SetAside); })
        .AndThen([](Statement&& query) {
            QList<TrashedTask> trash;
            return query
                .EachRow([&](const Statement& row) {
                    trash.append({row.Integer(0), row.Text(1), row.Text(2), row.Text(3), row.Integer(4) != 0});
                })
                .Map([&] { return std::move(trash); });
        });
}

Result<TrashSize> MeasureTrash(TaskStore& store)
{
    const std::string sql = "WITH trashed AS MATERIALIZED (SELECT step FROM (" + TrashedStepsSql()
        + ")) SELECT (SELECT COUNT(*) FROM trashed), "
          "(SELECT coalesce(SUM("
        + DeletedRowBytesSql()
        + "), 0) FROM tandrel_journal_tasks_images i WHERE i.step IN (SELECT step FROM trashed)), "
          "(SELECT coalesce(SUM(c.size), 0) FROM tandrel_journal_attachments c WHERE c.id IN "
          "(SELECT i.b_attachment FROM tandrel_journal_tasks_images i WHERE i.step IN (SELECT step FROM trashed)) "
          "AND NOT EXISTS (SELECT 1 FROM tandrel_journal_tasks_images o WHERE o.b_attachment = c.id "
          "AND o.step NOT IN (SELECT step FROM trashed)) "
          "AND NOT EXISTS (SELECT 1 FROM tandrel_journal_tasks_images o WHERE o.a_attachment = c.id))";
    return PrepareJournalTables(store)
        .AndThen([&] { return store.QueryFirstRow(sql, Made, SetAside); })
        .Map([](const std::optional<Statement>& row) {
            return row ? TrashSize{row->Integer(0), row->Integer(1) + row->Integer(2)} : TrashSize{};
        });
}

Result<RestoreAnswer> RestoreTrashedTask(TaskStore& store, qint64 step, qint64 maxTasksPerProject)
{
    const Result<std::optional<DeletedRow>> deleted
        = PrepareJournalTables(store).AndThen([&] { return ReadDeletedRow(store, step); });
    if (!deleted)
        return deleted.Error();
    if (!*deleted)
        return RestoreAnswer(NotInTrash{});
    const DeletedRow& row = **deleted;

    std::optional<TargetProject> target;
    if (row.projectExists) {
        target = TargetProject{row.projectId, row.projectName};
    } else {
        const Result<std::optional<TargetProject>> fallback = DefaultProject(store);
        if (!fallback)
            return fallback.Error();
        target = *fallback;
    }
    if (!target)
        return RestoreAnswer(NoProjectToRestoreInto{});

    const Result<qint64> held = store.QueryInteger("SELECT COUNT(*) FROM main.tasks WHERE project_id = ?", target->id);
    if (!held)
        return held.Error();
    if (*held >= maxTasksPerProject)
        return RestoreAnswer(ProjectIsFull{target->name});

    const std::optional<qint64> otherProject = row.projectExists ? std::nullopt : std::optional<qint64>(target->id);
    return InsertDeletedRow(store, step, otherProject).Map([&](qint64 taskId) {
        return RestoreAnswer(RestoredTask{taskId, !row.projectExists});
    });
}

Outcome DeleteTrashedTaskForever(TaskStore& store, qint64 step)
{
    return ForgetTrashedSteps(store, step, {});
}

Outcome EmptyTrash(TaskStore& store, const std::function<void(double)>& progress)
{
    return ForgetTrashedSteps(store, std::nullopt, progress).AndThen([&] {
        // The trash is empty either way; pages a refused vacuum (another
        // reader) leaves free are used again by the file's next writes.
        std::ignore = store.Execute("PRAGMA incremental_vacuum");
        if (progress)
            progress(1.0);
        return Outcome();
    });
}

} // namespace tandrel
