// The task list on the largest database the program allows: the rows and the
// counts one refresh reads, the same refresh into the real window, a search
// typed into the window and read in the background from the search index,
// the reading of that index, the making of the list's own indexes, and the
// start-up to a filled window, held against the sqlite3
// shell running the list statement on the same file, and the process's peak
// memory.
#include "app/Application.h"
#include "bench/BenchWindow.h"
#include "bench/FastestRun.h"
#include "bench/LargestDatabase.h"
#include "bench/RunToEnd.h"
#include "bench/WindowBenchmarks.h"
#include "list/BackgroundTaskList.h"
#include "list/ProjectSelector.h"
#include "list/RefreshTaskList.h"
#include "list/TaskCounts.h"
#include "list/TaskListQuery.h"
#include "list/TaskListReader.h"
#include "list/TaskRows.h"
#include "platform/desktop/DesktopPlatform.h"
#include "store/ListIndexes.h"
#include "store/TaskStore.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <tuple>

namespace {

using tandrel::bench::FastestRun;
using Clock = std::chrono::steady_clock;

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
        if (!tandrel::bench::RunToEnd(QStringLiteral("/usr/bin/sqlite3"), arguments)) {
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
        // What a refresh reads, as it reads it: the command's connection opened, then the list.
        const std::optional<tandrel::TaskListContent> content
            = tandrel::OpenTaskStore(databasePath)
                  .Map([&](tandrel::TaskStore& store) {
                      return tandrel::ReadTaskList(store,
                                                   tandrel::TaskListRequest{databasePath, filters, projectId, false});
                  })
                  .ValueOr(std::nullopt);
        fastest.Stop();
        if (!content) {
            state.SkipWithError("the database did not open");
            return;
        }
        rows = content->rows.rows.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
    state.counters["peak_rss_MB"] = tandrel::bench::PeakResidentMegabytes();
    if (shellSeconds > 0)
        state.counters["x_shell"] = fastest.Seconds() / shellSeconds;
}
BENCHMARK_CAPTURE(RefreshData, all_tasks, tandrel::TaskListFilters{}, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RefreshData, search_text, tandrel::TaskListFilters{QStringLiteral("invoice"), {}, {}, {}}, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RefreshData, project_selected, tandrel::TaskListFilters{}, 7)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The real main window on the largest database, its projects listed.
struct WindowOnLargestDatabase : tandrel::bench::BenchWindow<> {
    WindowOnLargestDatabase()
        : BenchWindow(databasePath)
    {
        tandrel::FillProjectSelector(context, -1);
    }
};

// The whole refresh as a command runs it: rows and counts read, the list view
// rebuilt, the count label and the badge set.
void RefreshInWindow(benchmark::State& state, const tandrel::TaskListFilters& filters, int projectIndex)
{
    WindowOnLargestDatabase shown;
    tandrel::ApplicationState& applicationState = shown.state;
    tandrel::MainWindowContext& context = shown.context;
    if (projectIndex > 0) {
        context.projectSelector.SelectProject(projectIndex);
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

// Waits until the reader holds the search index of the largest database, as
// it does shortly after the program started; false when it never did.
bool SearchIndexed(tandrel::BackgroundTaskList& reader)
{
    reader.PrepareSearch(databasePath);
    const Clock::time_point giveUp = Clock::now() + std::chrono::minutes(2);
    while (!reader.SearchIndexed() && Clock::now() < giveUp)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return reader.SearchIndexed();
}

// A search typed into the window: from the keystroke's request to the rows
// shown, with the read on the background thread and the search answered
// from the search index. ui_wait_ms is the longest the window's thread spent
// at once on the request, waiting for nothing but the hand-over of the
// request to the reading thread.
void TypedSearch(benchmark::State& state, const QString& text)
{
    WindowOnLargestDatabase shown;
    tandrel::ApplicationState& applicationState = shown.state;
    tandrel::MainWindowContext& context = shown.context;
    tandrel::BackgroundTaskList reader;
    if (!SearchIndexed(reader)) {
        state.SkipWithError("the search index was not read");
        return;
    }

    FastestRun fastest;
    double longestRequest = 0;
    for (auto _ : state) {
        bool shown = false;
        fastest.Start();
        const Clock::time_point asked = Clock::now();
        tandrel::TaskListFilters filters;
        filters.searchText = text;
        reader.Read(tandrel::TaskListRequestFor(applicationState, filters),
                    [&](const std::optional<tandrel::TaskListContent>& content) {
                        tandrel::ShowTaskList(context, content);
                        shown = true;
                    });
        longestRequest = std::max(longestRequest, std::chrono::duration<double>(Clock::now() - asked).count());
        while (!shown)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        fastest.Stop();
    }
    state.counters["rows"] = double(applicationState.TaskRowIds.size());
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
    state.counters["ui_wait_ms"] = longestRequest * 1000;
    state.counters["peak_rss_MB"] = tandrel::bench::PeakResidentMegabytes();
}
BENCHMARK_CAPTURE(TypedSearch, three_or_more_characters, QStringLiteral("invoice"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(TypedSearch, two_characters, QStringLiteral("in"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TypedSearch, one_character, QStringLiteral("e"))->Unit(benchmark::kMillisecond)->UseRealTime();
// Every task's details hold every word of the generated details, so "in" and
// "e" list every task; these two list some of them (a verb of the titles, the
// links, a subject).
BENCHMARK_CAPTURE(TypedSearch, two_characters_some_tasks, QStringLiteral("ix"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(TypedSearch, one_character_some_tasks, QStringLiteral("x"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// "invoice" typed a character every 20 ms, as fast as people type: each
// character asks for its list while the last one may still be read. The
// time from the last character to its rows shown, and how many lists the
// window was handed (overtaken reads are dropped, never shown).
void TypingBurst(benchmark::State& state)
{
    tandrel::BackgroundTaskList reader;
    if (!SearchIndexed(reader)) {
        state.SkipWithError("the search index was not read");
        return;
    }
    tandrel::ApplicationState applicationState;
    applicationState.DatabasePath = databasePath;
    const QString word = QStringLiteral("invoice");
    int handedOver = 0;
    qsizetype rows = 0;
    FastestRun fastest;
    for (auto _ : state) {
        handedOver = 0;
        for (qsizetype typed = 1; typed <= word.size(); ++typed) {
            if (typed == word.size())
                fastest.Start();
            tandrel::TaskListFilters filters;
            filters.searchText = word.left(typed);
            reader.Read(tandrel::TaskListRequestFor(applicationState, filters),
                        [&](const std::optional<tandrel::TaskListContent>& content) {
                            ++handedOver;
                            rows = content ? content->rows.ids.size() : -1;
                        });
            if (typed < word.size()) {
                QTimer pause;
                pause.setSingleShot(true);
                pause.start(20);
                while (pause.isActive())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        }
        while (reader.Pending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        fastest.Stop();
    }
    state.counters["rows"] = double(rows);
    state.counters["lists_shown"] = handedOver;
    state.counters["last_key_to_rows_ms"] = fastest.Seconds() * 1000;
}
BENCHMARK(TypingBurst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The tasks' searched texts read into memory, as the reading thread does
// after start-up and after another program changed the file.
void ReadSearchIndex(benchmark::State& state)
{
    for (auto _ : state) {
        tandrel::TaskListReader reader;
        if (!reader.ReadIndex(databasePath))
            state.SkipWithError("the search index was not read");
    }
    state.counters["peak_rss_MB"] = tandrel::bench::PeakResidentMegabytes();
}
BENCHMARK(ReadSearchIndex)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The list's own indexes made on the largest file, as the first start of this
// version does on a file of an older one (in the background, with progress).
void MakeListIndexes(benchmark::State& state)
{
    tandrel::Result<tandrel::TaskStore> store = tandrel::OpenTaskStore(databasePath);
    if (!store) {
        state.SkipWithError("the database did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (const tandrel::ListIndex& index : tandrel::ListIndexes) {
            if (!store->Execute("DROP INDEX IF EXISTS " + std::string(index.name)))
                state.SkipWithError("an index was not dropped");
        }
        state.ResumeTiming();
        if (!tandrel::BuildListIndexes(*store, tandrel::MissingListIndexes(*store).ValueOr({}), {}))
            state.SkipWithError("an index was not made");
    }
    state.counters["peak_rss_MB"] = tandrel::bench::PeakResidentMegabytes();
}
BENCHMARK(MakeListIndexes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
        const QObject thisRun;
        QTimer::singleShot(0, &thisRun, [&program] { program.Quit(); });
        benchmark::DoNotOptimize(program.Run());
    }
    state.counters["peak_rss_MB"] = tandrel::bench::PeakResidentMegabytes();
}
BENCHMARK(StartupToFilledWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

bool MakeMissingListIndexes()
{
    tandrel::Result<tandrel::TaskStore> store = tandrel::OpenTaskStore(databasePath);
    return store && tandrel::BuildListIndexes(*store, tandrel::MissingListIndexes(*store).ValueOr({}), {}).Ok();
}

} // namespace

int main(int argc, char* argv[])
{
    return tandrel::bench::RunWindowBenchmarks(argc, argv, [] {
        databasePath = tandrel::bench::LargestDatabase();
        if (databasePath.isEmpty())
            return false;
        // The file as the program leaves it once it has run: with the list's indexes.
        if (!MakeMissingListIndexes()) {
            std::fprintf(stderr, "the list's indexes could not be made in %s\n", qPrintable(databasePath));
            return false;
        }
        // A file the system has not cached yet would charge whichever benchmark
        // reads it first with the disk; one read brings it in for all of them.
        std::ignore = tandrel::OpenTaskStore(databasePath).AndThen([](tandrel::TaskStore& store) {
            return tandrel::ReadTaskRows(store, {}, 0, false);
        });
        return true;
    });
}
