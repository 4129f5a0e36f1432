// The task list on the largest database the program allows: the rows and the
// counts one refresh reads, the same refresh into the real window, and the
// start-up to a filled window, held against the sqlite3 shell running the
// list statement on the same file, and the process's peak memory.
#include "app/Application.h"
#include "bench/FastestRun.h"
#include "bench/LargestDatabase.h"
#include "bench/BenchWindow.h"
#include "bench/WindowBenchmarks.h"
#include "list/ProjectSelector.h"
#include "list/RefreshTaskList.h"
#include "list/TaskCounts.h"
#include "list/TaskListQuery.h"
#include "list/TaskRows.h"
#include "platform/DesktopPlatform.h"
#include "store/TaskStore.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <tuple>

namespace {

using tandrel::bench::FastestRun;

QString databasePath;
// The fastest run of the shell in this run of the benchmarks; the refresh is
// measured as a multiple of it. Fastest against fastest, because on a shared
// machine other work slows single runs down at random.
double shellSeconds = 0;


void ShellListStatement(benchmark::State& state)
{
    const tandrel::TaskListQuery query = tandrel::BuildTaskListQuery({}, 0, false);
    const QStringList arguments = {databasePath, QString::fromStdString(query.sql)};
    FastestRun fastest;
    for (auto _ : state) {
        fastest.Start();
        QProcess shell;
        shell.setStandardOutputFile(QProcess::nullDevice());
        shell.start(QStringLiteral("/usr/bin/sqlite3"), arguments);
        if (!shell.waitForFinished(-1) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0) {
            state.SkipWithError("the sqlite3 shell did not run the statement");
            return;
        }
        fastest.Stop();
    }
    shellSeconds = fastest.Seconds();
    state.counters["fastest_ms"] = shellSeconds * 1000;
}
BENCHMARK(ShellListStatement)->Unit(benchmark::kMillisecond)->UseRealTime();

void RefreshData(benchmark::State& state, const tandrel::TaskListFilters& filters, qint64 projectId)
{
    qsizetype rows = 0;
    FastestRun fastest;
    for (auto _ : state) {
        fastest.Start();
        tandrel::Result<tandrel::TaskRows> taskRows = tandrel::StoreError{};
        tandrel::TaskCounts counts;
        {
            tandrel::Result<tandrel::TaskStore> store = tandrel::OpenTaskStore(databasePath);
            if (!store) {
                state.SkipWithError("the database did not open");
                return;
            }
            taskRows = tandrel::ReadTaskRows(*store, filters, projectId, false);
            counts = tandrel::ReadTaskCounts(*store);
        }
        fastest.Stop();
        if (!taskRows) {
            state.SkipWithError("the list statement failed");
            return;
        }
        benchmark::DoNotOptimize(counts);
        rows = taskRows->rows.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
    state.counters["peak_rss_MB"] = tandrel::bench::PeakResidentMegabytes();
    if (shellSeconds > 0)
        state.counters["x_shell"] = fastest.Seconds() / shellSeconds;
}
BENCHMARK_CAPTURE(RefreshData, all_tasks, tandrel::TaskListFilters{}, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RefreshData, search_text, tandrel::TaskListFilters{QStringLiteral("invoice"), {}, {}, {}}, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RefreshData, project_selected, tandrel::TaskListFilters{}, 7)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole refresh as a command runs it: rows and counts read, the list view
// rebuilt, the count label and the badge set.
void RefreshInWindow(benchmark::State& state, const tandrel::TaskListFilters& filters, int projectIndex)
{
    tandrel::bench::BenchWindow bench(databasePath);
    tandrel::MainWindowContext& context = bench.context;
    tandrel::ApplicationState& applicationState = bench.state;
    tandrel::MainWindowView* window = bench.window.get();
    tandrel::FillProjectSelector(context, -1);
    if (projectIndex > 0) {
        window->SelectProject(projectIndex);
        applicationState.CurrentProjectId = applicationState.ProjectSelectorIds.value(projectIndex);
    }

    FastestRun fastest;
    for (auto _ : state) {
        fastest.Start();
        tandrel::RefreshTaskList(context, filters);
        fastest.Stop();
    }
    state.counters["rows"] = double(applicationState.TaskRowIds.size());
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
    state.counters["peak_rss_MB"] = tandrel::bench::PeakResidentMegabytes();
    if (shellSeconds > 0)
        state.counters["x_shell"] = fastest.Seconds() / shellSeconds;
}
BENCHMARK_CAPTURE(RefreshInWindow, all_tasks, tandrel::TaskListFilters{}, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RefreshInWindow, search_text, tandrel::TaskListFilters{QStringLiteral("invoice"), {}, {}, {}}, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RefreshInWindow, project_selected, tandrel::TaskListFilters{}, 7)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From the program's start to its window filled and the first task in the
// editor; the event loop ends as soon as it runs. Includes the database's
// integrity check, which reads the whole file.
void StartupToFilledWindow(benchmark::State& state)
{
    QTemporaryDir configFolder;
    qputenv("XDG_DATA_HOME", QFileInfo(databasePath).absolutePath().toUtf8());
    qputenv("XDG_CONFIG_HOME", configFolder.path().toUtf8());
    for (auto _ : state) {
        tandrel::DesktopPlatform platform;
        tandrel::Application program(platform);
        QTimer::singleShot(0, &program, [&program] { program.Quit(); });
        benchmark::DoNotOptimize(program.Run());
    }
    state.counters["peak_rss_MB"] = tandrel::bench::PeakResidentMegabytes();
}
BENCHMARK(StartupToFilledWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char* argv[])
{
    return tandrel::bench::RunWindowBenchmarks(argc, argv, [] {
        databasePath = tandrel::bench::LargestDatabase(QStringLiteral(TANDREL_BENCH_DATA_FOLDER));
        if (databasePath.isEmpty()) {
            std::fprintf(stderr, "the largest database could not be made in %s\n", TANDREL_BENCH_DATA_FOLDER);
            return false;
        }
        // A file the system has not cached yet would charge whichever benchmark
        // reads it first with the disk; one read brings it in for all of them.
        std::ignore = tandrel::ReadTaskRows(databasePath, {}, 0, false);
        return true;
    });
}
