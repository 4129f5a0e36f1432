// Loading a task into the real editor: an ordinary task, and one whose
// details another program made 200,000,000 characters long. The editor reads
// no more of the details than it can show or save; what the long one still
// costs is stepping over the details to the columns stored after them.
#include "bench/BenchWindow.h"
#include "bench/WindowBenchmarks.h"
#include "editor/TaskEditor.h"
#include "store/DatabaseFile.h"
#include "store/TaskStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

QString databasePath;
qint64 ordinaryTaskId = 0;
qint64 hugeTaskId = 0;
double ordinarySeconds = 0;

constexpr qint64 HugeDetailsLength = 200000000;

qint64 AddTask(tandrel::TaskStore& store, const char* title, const char* details)
{
    if (!store.Execute(std::string("INSERT INTO tasks (project_id, task, category, status, details, notes, link, "
                                   "priority, creation_date, due_date, add_to_calendar, tags) VALUES (1, ?, '', "
                                   "'Active', ")
                           + details
                           + ", '', 'https://example.org/plan', 'High', '2026-01-01 09:00:00', "
                             "'2026-02-01', 0, 'home,work')",
                       QString::fromLatin1(title)))
        return 0;
    return store.LastInsertedId();
}

bool MakeDatabase(const QString& path)
{
    tandrel::PrepareDatabase(path);
    tandrel::Result<tandrel::TaskStore> store = tandrel::OpenTaskStore(path);
    if (!store)
        return false;
    // Details of a few hundred characters, as people write them.
    ordinaryTaskId = AddTask(*store, "Ordinary", "printf('%.*c', 400, 'o')");
    hugeTaskId = AddTask(*store, "Huge", "printf('%.*c', 200000000, 'h')");
    return ordinaryTaskId > 0 && hugeTaskId > 0
        && store->QueryInteger("SELECT length(details) FROM tasks WHERE id=?", hugeTaskId).ValueOr(0)
        == HugeDetailsLength;
}

void LoadIntoEditor(benchmark::State& state, const qint64* taskId)
{
    tandrel::bench::BenchWindow<> bench(databasePath);
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        tandrel::LoadTaskIntoEditor(bench.context, *taskId);
    const double seconds
        = std::chrono::duration<double>(Clock::now() - start).count() / double(std::max<qint64>(state.iterations(), 1));
    if (taskId == &ordinaryTaskId)
        ordinarySeconds = seconds;
    else if (ordinarySeconds > 0)
        state.counters["x_ordinary"] = seconds / ordinarySeconds;
    state.counters["peak_rss_MB"] = tandrel::bench::PeakResidentMegabytes();
}
BENCHMARK_CAPTURE(LoadIntoEditor, ordinary_task, &ordinaryTaskId)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(LoadIntoEditor, huge_details, &hugeTaskId)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char* argv[])
{
    const QTemporaryDir folder;
    return tandrel::bench::RunWindowBenchmarks(argc, argv, [&folder] {
        databasePath = folder.filePath(QStringLiteral("td_tasks_multi.db"));
        if (MakeDatabase(databasePath))
            return true;
        std::fprintf(stderr, "the benchmark's database could not be made in %s\n", qPrintable(folder.path()));
        return false;
    });
}
