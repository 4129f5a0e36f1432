// What the journal of changes costs on the largest database the program
// allows: a save with the journal against the same writes without it, on a
// task with and one without an attachment; the undo of "Delete all Tasks"
// against inserting every task back from a plain copy of the table; the
// journaled delete itself against a plain DELETE; and how much the journal
// and the file grow by one save. Every run works on copies of the file.
#include "bench/FastestRun.h"
#include "bench/LargestDatabase.h"
#include "editor/StoredTask.h"
#include "store/JournalReplay.h"
#include "store/JournalSchema.h"
#include "store/JournaledChange.h"
#include "store/TaskStore.h"
#include "store/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <variant>

namespace {

using tandrel::Outcome;
using tandrel::Result;
using tandrel::TaskStore;
using tandrel::bench::FastestRun;

QString largestPath;
QString workFolder;
// The floors measured in this run; the program is measured as a multiple of
// them, fastest against fastest.
double plainDeleteSeconds = 0;
double insertBackSeconds = 0;
// A copy whose tasks the journaled delete removed, for the undo to bring back.
QString deletedCopy;

void RemoveDatabaseFiles(const QString& path)
{
    if (path.isEmpty())
        return;
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// A fresh copy of the largest database, named name in the work folder.
QString FreshCopy(const QString& name)
{
    const QString copy = workFolder + QLatin1Char('/') + name;
    RemoveDatabaseFiles(copy);
    return QFile::copy(largestPath, copy) ? copy : QString();
}

std::optional<TaskStore> Opened(benchmark::State& state, const QString& path)
{
    Result<TaskStore> store = tandrel::OpenTaskStore(path);
    if (!store) {
        state.SkipWithError("the copy of the largest database could not be opened");
        return std::nullopt;
    }
    return std::move(*store);
}

bool Succeeded(benchmark::State& state, const Outcome& outcome, const char* what)
{
    if (!outcome)
        state.SkipWithError((std::string(what) + ": " + outcome.Error().text.toStdString()).c_str());
    return outcome.Ok();
}

// The first task with or without an attachment, after skip of them.
qint64 TaskId(TaskStore& store, bool attached, int skip = 0)
{
    const Result<qint64> id = store.QueryInteger(
        attached ? "SELECT id FROM tasks WHERE attachment_blob IS NOT NULL ORDER BY id LIMIT 1 OFFSET ?"
                 : "SELECT id FROM tasks WHERE attachment_blob IS NULL ORDER BY id LIMIT 1 OFFSET ?",
        qint64(skip));
    return id ? *id : 0;
}

// The task as the editor loads it.
tandrel::TaskEdits LoadedEdits(TaskStore& store, qint64 taskId)
{
    const Result<std::optional<tandrel::StoredTask>> loaded = tandrel::ReadStoredTask(store, taskId);
    if (!loaded || !*loaded)
        return {};
    const tandrel::StoredTask& task = **loaded;
    return {task.task,   task.status, task.details, task.link, task.priority, task.tags, task.addToCalendar != 0,
            task.dueDate};
}

// The loaded edits with one letter of the title told apart by round, so that
// every save changes the row, and is recorded, at the same length.
tandrel::TaskEdits EditedInRound(tandrel::TaskEdits edits, int round)
{
    edits.title += round % 2 == 0 ? QStringLiteral(" (a)") : QStringLiteral(" (b)");
    return edits;
}

// A save of one task, journaled and not in turn on the same copy, so that
// both meet the file and the machine alike; the journal's triggers stand on
// the connection either way, as on every connection of the program, and
// record only inside a journaled change.
void Save(benchmark::State& state, bool attached)
{
    const QString copy = FreshCopy(QStringLiteral("save.db"));
    std::optional<TaskStore> store = Opened(state, copy);
    if (!store || !Succeeded(state, tandrel::PrepareJournal(*store), "preparing the journal"))
        return;
    const qint64 taskId = TaskId(*store, attached);
    const tandrel::TaskEdits loaded = LoadedEdits(*store, taskId);
    FastestRun plain;
    FastestRun journaled;
    int round = 0;
    for (auto _ : state) {
        for (const bool recorded : {false, true}) {
            const tandrel::TaskEdits edits = EditedInRound(loaded, round++);
            FastestRun& fastest = recorded ? journaled : plain;
            fastest.Start();
            const Result<bool> saved = recorded ? tandrel::StoreTaskEdits(*store, taskId, edits)
                                                : tandrel::WriteTaskEdits(*store, taskId, edits);
            fastest.Stop();
            if (!saved || !*saved) {
                state.SkipWithError("the save failed");
                return;
            }
        }
    }
    state.counters["plain_ms"] = plain.Seconds() * 1000;
    state.counters["journaled_ms"] = journaled.Seconds() * 1000;
    state.counters["x_plain"] = journaled.Seconds() / plain.Seconds();
    store.reset();
    RemoveDatabaseFiles(copy);
}
BENCHMARK_CAPTURE(Save, plain_task, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK_CAPTURE(Save, attached_task, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

// The journal's own size (row images and attachment copies, as its bounds
// count it) and the pages the file uses, in bytes.
struct Footprint {
    qint64 journalBytes = 0;
    qint64 fileBytes = 0;
};

Footprint Measure(TaskStore& store)
{
    const Result<std::optional<tandrel::Statement>> row = store.QueryFirstRow(
        "SELECT (SELECT coalesce(SUM(bytes), 0) FROM tandrel_journal) "
        "+ (SELECT coalesce(SUM(size), 0) FROM tandrel_journal_attachments), "
        "(SELECT page_count FROM pragma_page_count()) - (SELECT freelist_count FROM pragma_freelist_count()), "
        "(SELECT page_size FROM pragma_page_size())");
    if (!row || !*row)
        return {};
    return {(*row)->Integer(0), (*row)->Integer(1) * (*row)->Integer(2)};
}

// How much a save adds: a task without attachment (averaged over many saves,
// as the file grows by whole pages), a task with one saved for the first
// time, and the same task saved again, whose attachment the journal holds
// already.
void JournalBytesPerSave(benchmark::State& state)
{
    const QString copy = FreshCopy(QStringLiteral("bytes.db"));
    std::optional<TaskStore> store = Opened(state, copy);
    if (!store || !Succeeded(state, tandrel::PrepareJournal(*store), "preparing the journal"))
        return;
    const qint64 plainTask = TaskId(*store, false);
    const qint64 attachedTask = TaskId(*store, true);
    const struct {
        const char* name;
        qint64 taskId;
        int firstRound;
        int rounds;
    } saves[] = {{"plain_task", plainTask, 0, 100},
                 {"attached_first", attachedTask, 0, 1},
                 {"attached_again", attachedTask, 1, 1}};
    for (auto _ : state) {
        for (const auto& save : saves) {
            const tandrel::TaskEdits loaded = LoadedEdits(*store, save.taskId);
            const Footprint before = Measure(*store);
            for (int round = save.firstRound; round < save.firstRound + save.rounds; ++round) {
                const Result<bool> saved = tandrel::StoreTaskEdits(*store, save.taskId, EditedInRound(loaded, round));
                if (!saved || !*saved) {
                    state.SkipWithError("the save failed");
                    return;
                }
            }
            const Footprint after = Measure(*store);
            state.counters[std::string(save.name) + "_journal_B"]
                = double(after.journalBytes - before.journalBytes) / save.rounds;
            state.counters[std::string(save.name) + "_file_B"]
                = double(after.fileBytes - before.fileBytes) / save.rounds;
        }
    }
    store.reset();
    RemoveDatabaseFiles(copy);
}
BENCHMARK(JournalBytesPerSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

const char* const DeleteEveryTask = "DELETE FROM tasks";

void PlainDeleteAll(benchmark::State& state)
{
    FastestRun fastest;
    for (auto _ : state) {
        const QString copy = FreshCopy(QStringLiteral("plain-delete.db"));
        std::optional<TaskStore> store = Opened(state, copy);
        if (!store)
            return;
        fastest.Start();
        const Outcome deleted = store->Execute(DeleteEveryTask);
        fastest.Stop();
        if (!Succeeded(state, deleted, "the delete"))
            return;
        store.reset();
        RemoveDatabaseFiles(copy);
    }
    plainDeleteSeconds = fastest.Seconds();
    state.counters["fastest_s"] = plainDeleteSeconds;
}
BENCHMARK(PlainDeleteAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// As "Delete all Tasks" runs it: the journaled delete, then the VACUUM that
// gives the file's space back, timed apart. The last copy stays for the undo.
void JournaledDeleteAll(benchmark::State& state)
{
    FastestRun fastestDelete;
    FastestRun fastestVacuum;
    for (auto _ : state) {
        RemoveDatabaseFiles(deletedCopy);
        deletedCopy = FreshCopy(QStringLiteral("journaled-delete.db"));
        std::optional<TaskStore> store = Opened(state, deletedCopy);
        if (!store || !Succeeded(state, tandrel::PrepareJournal(*store), "preparing the journal"))
            return;
        fastestDelete.Start();
        const Outcome deleted = tandrel::Journaled(*store, QStringLiteral("Delete all Tasks"),
                                                   [&] { return store->Execute(DeleteEveryTask); });
        fastestDelete.Stop();
        if (!Succeeded(state, deleted, "the journaled delete"))
            return;
        fastestVacuum.Start();
        const Outcome vacuumed = store->Execute("VACUUM");
        fastestVacuum.Stop();
        if (!Succeeded(state, vacuumed, "the VACUUM"))
            return;
    }
    state.counters["delete_s"] = fastestDelete.Seconds();
    state.counters["vacuum_s"] = fastestVacuum.Seconds();
    if (plainDeleteSeconds > 0)
        state.counters["x_plain"] = fastestDelete.Seconds() / plainDeleteSeconds;
}
BENCHMARK(JournaledDeleteAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The least any undo of the delete must do: every task inserted back, in one
// transaction, from a plain table holding them, with the table's indexes kept.
void InsertEveryTaskBack(benchmark::State& state)
{
    const QString copy = FreshCopy(QStringLiteral("insert-back.db"));
    std::optional<TaskStore> store = Opened(state, copy);
    if (!store
        || !Succeeded(state, store->Execute("CREATE TABLE kept_tasks AS SELECT * FROM tasks"), "copying the tasks")
        || !Succeeded(state, store->Execute(DeleteEveryTask), "the delete")
        || !Succeeded(state, store->Execute("VACUUM"), "the VACUUM"))
        return;
    FastestRun fastest;
    for (auto _ : state) {
        fastest.Start();
        Outcome inserted = tandrel::Transaction::Begin(*store).AndThen([&](tandrel::Transaction& transaction) {
            return store->Execute("INSERT INTO tasks SELECT * FROM kept_tasks").AndThen([&] {
                return transaction.Commit();
            });
        });
        fastest.Stop();
        if (!Succeeded(state, inserted, "inserting the tasks back")
            || !Succeeded(state, store->Execute(DeleteEveryTask), "the delete"))
            return;
    }
    insertBackSeconds = fastest.Seconds();
    state.counters["fastest_s"] = insertBackSeconds;
    store.reset();
    RemoveDatabaseFiles(copy);
}
BENCHMARK(InsertEveryTaskBack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The undo right after the delete and its VACUUM, as a person meets it, then
// again after each redo.
void UndoDeleteAll(benchmark::State& state)
{
    std::optional<TaskStore> store = Opened(state, deletedCopy);
    if (!store)
        return;
    FastestRun fastest;
    double first = 0;
    for (auto _ : state) {
        fastest.Start();
        const Result<tandrel::ReplayAnswer> undone = tandrel::ReplayChange(*store, tandrel::ReplayDirection::Undo);
        fastest.Stop();
        if (first == 0)
            first = fastest.Seconds();
        if (!undone || !std::holds_alternative<tandrel::ReplayedChange>(*undone)) {
            state.SkipWithError("the undo was not replayed");
            return;
        }
        const Result<tandrel::ReplayAnswer> redone = tandrel::ReplayChange(*store, tandrel::ReplayDirection::Redo);
        if (!redone || !std::holds_alternative<tandrel::ReplayedChange>(*redone)) {
            state.SkipWithError("the redo was not replayed");
            return;
        }
    }
    state.counters["first_s"] = first;
    state.counters["fastest_s"] = fastest.Seconds();
    if (insertBackSeconds > 0)
        state.counters["x_insert_back"] = fastest.Seconds() / insertBackSeconds;
    store.reset();
    RemoveDatabaseFiles(deletedCopy);
}
BENCHMARK(UndoDeleteAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    largestPath = tandrel::bench::LargestDatabase();
    if (largestPath.isEmpty())
        return 1;
    workFolder = QStringLiteral(TANDREL_BENCH_DATA_FOLDER) + QStringLiteral("/journal-work");
    QDir().mkpath(workFolder);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(workFolder).removeRecursively();
    return 0;
}
