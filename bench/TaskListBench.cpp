// The task list on the largest database the program allows: the rows and the
// counts one refresh reads, the same refresh into the real window, a search
// typed into the window and read in the background from the search index,
// the reading of that index, the making of the list's own indexes, held
// against the sqlite3 shell running the list statement on the same file; the
// longest the window's thread is held by each command that refills the list;
// the start-up to a filled window held against a bare window; and the
// process's peak memory.
#include "app/Application.h"
#include "app/CommandDispatch.h"
#include "app/CustomEvents.h"
#include "editor/MainWindowFill.h"
#include "integration/UpdateCheck.h"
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

#include <QAbstractEventDispatcher>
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
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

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

// The floor of a start, as a process: a bare main window shown and painted
// once. The program below is started the same way.
double bareWindowSeconds = 0;

void StartToFirstFrame(benchmark::State& state, const char* program, double* fastestSeconds)
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(program);
    FastestRun fastest;
    for (auto _ : state) {
        fastest.Start();
        if (!tandrel::bench::RunToEnd(path, {})) {
            state.SkipWithError("the program did not run to its first frame");
            return;
        }
        fastest.Stop();
    }
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
    if (fastestSeconds)
        *fastestSeconds = fastest.Seconds();
    else if (bareWindowSeconds > 0)
        state.counters["x_bare_window"] = fastest.Seconds() / bareWindowSeconds;
}

void BareWindowToFirstFrame(benchmark::State& state)
{
    StartToFirstFrame(state, "bare_window_to_first_frame", &bareWindowSeconds);
}
BENCHMARK(BareWindowToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// From the program's start to the first frame of its window, filled with
// every task and the first task in the editor, the event loop running, on
// the largest database; the process then quits. The integrity check, which
// reads the whole file, runs beside the window by then.
void StartupToFilledWindow(benchmark::State& state)
{
    QTemporaryDir configFolder;
    qputenv("XDG_DATA_HOME", QFileInfo(databasePath).absolutePath().toUtf8());
    qputenv("XDG_CONFIG_HOME", configFolder.path().toUtf8());
    StartToFirstFrame(state, "program_to_first_frame", nullptr);
}
BENCHMARK(StartupToFilledWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The real main window with the program's dispatch of commands, filled as
// start-up fills it, its search index read. Questions are answered Yes and
// notices not shown.
class AnsweringDesktop final : public tandrel::DesktopPlatform {
public:
    tandrel::MessageAnswer MessageBox(const QString&, const QString&, tandrel::MessageKind) override
    {
        return tandrel::MessageAnswer::Yes;
    }
    void BringToFront() override { }
};

struct DispatchingWindow {
    DispatchingWindow() { state.DatabasePath = databasePath; }
    ~DispatchingWindow()
    {
        dispatch.AttachWindow(nullptr);
        platform.RemoveSearchFields();
        window->Window().Close();
    }
    DispatchingWindow(const DispatchingWindow&) = delete;
    DispatchingWindow& operator=(const DispatchingWindow&) = delete;

    // False when the search index was never read.
    bool Prepare()
    {
        tandrel::MainWindowContext context{state, *window, platform};
        tandrel::FillMainWindow(context);
        tandrel::SelectFirstTask(context);
        dispatch.AttachWindow(window.get());
        window->Window().Activate();
        dispatch.PrepareSearch(databasePath);
        return ListShown();
    }
    // Lets the events wait until the list asked for last is shown; false when it never was.
    bool ListShown() const
    {
        const Clock::time_point giveUp = Clock::now() + std::chrono::minutes(2);
        while (dispatch.TaskListReadPending() && Clock::now() < giveUp)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QCoreApplication::processEvents();
        return !dispatch.TaskListReadPending();
    }

    AnsweringDesktop platform;
    tandrel::ApplicationState state;
    tandrel::CustomEventQueue customEvents{[](tandrel::CustomEventCode) {}};
    tandrel::UpdateCheck updateCheck{platform, QString(), [](tandrel::UpdateNews) {}};
    tandrel::CommandDispatch dispatch{state, platform, [] {}, customEvents, updateCheck, [] {}, tandrel::BusyTimeout};
    const std::unique_ptr<tandrel::MainWindowView> window
        = platform.CreateMainWindow(dispatch, tandrel::CommandControls());
};

// How long the window's thread was held at once by a command: by the
// command's own call (its writes, the editor's load), and by the longest
// stretch between waking up and waiting again while its list arrived and
// was shown.
struct Hold {
    double call = 0;
    double arrival = 0;
    double Longest() const { return std::max(call, arrival); }
};

Hold HoldOf(const DispatchingWindow& shown, const std::function<void()>& command)
{
    const auto seconds = [](Clock::duration duration) { return std::chrono::duration<double>(duration).count(); };
    Hold hold;
    Clock::time_point awoke = Clock::now();
    command();
    hold.call = seconds(Clock::now() - awoke);
    awoke = Clock::now();
    QObject hooks;
    QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
    QObject::connect(events, &QAbstractEventDispatcher::awake, &hooks, [&] { awoke = Clock::now(); });
    QObject::connect(events, &QAbstractEventDispatcher::aboutToBlock, &hooks,
                     [&] { hold.arrival = std::max(hold.arrival, seconds(Clock::now() - awoke)); });
    // Waiting for events, as the event loop waits, lets the thread block between them.
    while (shown.dispatch.TaskListReadPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // What the shown list set off (a row event) follows at once.
    awoke = Clock::now();
    QCoreApplication::processEvents();
    hold.arrival = std::max(hold.arrival, seconds(Clock::now() - awoke));
    return hold;
}

// Commands on the largest database, each refilling the whole list: the pin
// of the first task taken off and set again (the file has all ten pins in
// use), then a new task (as a script adds it: the project of the largest
// file is full for the button), its save, its status turned and turned back,
// and its delete. With searchText, a search is typed first and shown, as the
// list is when a person works from a search.
void CommandHold(benchmark::State& state, const QString& searchText)
{
    using tandrel::Command;
    DispatchingWindow shown;
    if (!shown.Prepare()) {
        state.SkipWithError("the list was not shown");
        return;
    }
    struct Step {
        const char* counter;
        std::function<void()> command;
        double longest = 0;
    };
    Hold longest;
    tandrel::CommandDispatch& dispatch = shown.dispatch;
    std::vector<Step> steps = {
        {"pin_ms", [&] { dispatch.CommandChosen(Command::TogglePinKey); }},
        {"pin_ms", [&] { dispatch.CommandChosen(Command::TogglePinKey); }},
        {"new_task_ms", [&] { dispatch.NewTaskRequested(); }},
        {"save_ms", [&] { dispatch.CommandChosen(Command::SaveTaskKey); }},
        {"status_ms", [&] { dispatch.CommandChosen(Command::ToggleStatusKey); }},
        {"status_ms", [&] { dispatch.CommandChosen(Command::ToggleStatusKey); }},
        {"delete_ms", [&] { dispatch.CommandChosen(Command::DeleteTaskKey); }},
    };
    for (auto _ : state) {
        state.PauseTiming();
        tandrel::MainWindowContext context{shown.state, *shown.window, shown.platform};
        tandrel::SelectFirstTask(context);
        if (!searchText.isEmpty()) {
            dispatch.SearchTextChanged(searchText);
            shown.ListShown();
        }
        state.ResumeTiming();
        for (Step& step : steps) {
            const Hold hold = HoldOf(shown, step.command);
            step.longest = std::max(step.longest, hold.Longest());
            longest.call = std::max(longest.call, hold.call);
            longest.arrival = std::max(longest.arrival, hold.arrival);
        }
    }
    for (const Step& step : steps)
        state.counters[step.counter] = std::max(state.counters[step.counter].value, step.longest * 1000);
    state.counters["rows"] = double(shown.state.TaskRowIds.size());
    state.counters["longest_call_ms"] = longest.call * 1000;
    state.counters["longest_arrival_ms"] = longest.arrival * 1000;
    // The goal: no command holds the window longer than one frame of 16 ms.
    state.counters["x_frame"] = longest.Longest() / 0.016;
    state.counters["peak_rss_MB"] = tandrel::bench::PeakResidentMegabytes();
}
BENCHMARK_CAPTURE(CommandHold, no_search, QString())->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(CommandHold, search_typed, QStringLiteral("invoice"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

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
