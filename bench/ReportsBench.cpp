// The reports on the largest database the program allows: the overdue and
// upcoming summary and the analytics window, each from the command to its
// window shown with its data, and the today's-tasks toggle filling the list,
// each held against the sqlite3 shell running the same statements on the
// same file in the same run.
#include "bench/BenchWindow.h"
#include "bench/FastestRun.h"
#include "bench/LargestDatabase.h"
#include "bench/RunToEnd.h"
#include "bench/WindowBenchmarks.h"
#include "list/ProjectSelector.h"
#include "list/RefreshTaskList.h"
#include "platform/desktop/AnalyticsWindow.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/DueSummaryWindow.h"
#include "platform/desktop/ModalLoop.h"
#include "platform/desktop/SearchFields.h"
#include "reports/Analytics.h"
#include "reports/DueSummary.h"
#include "reports/TodaysTasksToggle.h"
#include "state/MainWindowContext.h"
#include "store/TaskStore.h"

#include <QCoreApplication>
#include <QDialog>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

using tandrel::bench::FastestRun;

QString databasePath;
// The shell's fastest run of each report's statements in this run of the
// benchmarks; fastest against fastest, because on a shared machine other work
// slows single runs down at random.
std::map<std::string, double> shellSeconds;

// The statements each report runs, in its order, as the shell gets them.
const std::map<std::string, QString> ReportStatements = {
    {"due_summary",
     "SELECT COUNT(*) FROM tasks WHERE due_date IS NOT NULL AND due_date <> '' AND DATE(due_date) <= DATE('now', "
     "'+7 day') AND (status IS NULL OR status NOT IN ('Completed', 'Done', 'Finished'));"
     "SELECT t.id, t.task, t.status, t.due_date, p.name FROM tasks t LEFT JOIN projects p ON t.project_id = p.id "
     "WHERE t.due_date IS NOT NULL AND t.due_date <> '' AND DATE(t.due_date) <= DATE('now', '+7 day') AND "
     "(t.status IS NULL OR t.status NOT IN ('Completed', 'Done', 'Finished')) ORDER BY DATE(t.due_date), p.id ASC;"},
    {"analytics",
     "SELECT p.name, SUM(CASE WHEN t.status = 'Active' THEN 1 ELSE 0 END) AS active_count, SUM(CASE WHEN t.status "
     "= 'Completed' THEN 1 ELSE 0 END) AS completed_count FROM projects p LEFT JOIN tasks t ON t.project_id = p.id "
     "GROUP BY p.name ORDER BY LOWER(p.name) ASC;"
     "SELECT COUNT(*) FROM tasks;"
     "SELECT IFNULL(p.name, 'Unassigned') AS project_name, COUNT(*) AS count, AVG((JULIANDAY(completion_date) - "
     "JULIANDAY(creation_date)) * 1440.0) AS avg_minutes FROM tasks t LEFT JOIN projects p ON t.project_id = p.id "
     "WHERE t.completion_date IS NOT NULL GROUP BY project_name ORDER BY project_name COLLATE NOCASE ASC;"
     "SELECT COUNT(*) FROM tasks;"
     "SELECT priority, COUNT(*) AS count, AVG((JULIANDAY(completion_date) - JULIANDAY(creation_date)) * 1440.0) AS "
     "avg_minutes FROM tasks WHERE completion_date IS NOT NULL GROUP BY priority ORDER BY priority ASC;"},
    {"todays_tasks",
     "SELECT id, task, priority, status, COALESCE(pinned,0) AS pinned, COALESCE(attachment_filename,'') AS attach, "
     "COALESCE(creation_date,'') AS created FROM tasks WHERE (LOWER(task) LIKE '%new task%' OR date(created) = "
     "date('now','localtime')) AND (LOWER(status) NOT IN ('completed','done','finished') OR status IS NULL) ORDER "
     "BY CASE LOWER(priority)   WHEN 'critical' THEN 1   WHEN 'high' THEN 2   WHEN 'medium' THEN 3   WHEN 'low' "
     "THEN 4   ELSE 5 END, due_date ASC;"},
};

void Shell(benchmark::State& state, const std::string& report)
{
    FastestRun fastest;
    for (auto _ : state) {
        fastest.Start();
        if (!tandrel::bench::RunToEnd(QStringLiteral("/usr/bin/sqlite3"),
                                      {databasePath, ReportStatements.at(report)})) {
            state.SkipWithError("the sqlite3 shell did not run the statements");
            return;
        }
        fastest.Stop();
    }
    shellSeconds[report] = fastest.Seconds();
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
}
BENCHMARK_CAPTURE(Shell, due_summary, std::string("due_summary"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Shell, analytics, std::string("analytics"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Shell, todays_tasks, std::string("todays_tasks"))->Unit(benchmark::kMillisecond)->UseRealTime();

void Report(benchmark::State& state, const std::string& report, double seconds)
{
    state.counters["fastest_ms"] = seconds * 1000;
    state.counters["peak_rss_MB"] = tandrel::bench::PeakResidentMegabytes();
    if (shellSeconds.count(report))
        state.counters["x_shell"] = seconds / shellSeconds.at(report);
}

// A person who looks at the report once it is on the screen and leaves: the
// window is shown and painted with its rows, then the command returns.
class LookOnce : public tandrel::ModalLoop {
public:
    void Run(QDialog& dialog) override
    {
        dialog.show();
        QCoreApplication::processEvents();
        dialog.repaint();
    }
    // The reports pop up no menu.
    QAction* Run(QMenu&, const QPoint&) override { return nullptr; }
};

// The desktop platform with the report windows run by LookOnce.
class BenchPlatform : public tandrel::DesktopPlatform {
public:
    std::unique_ptr<tandrel::DueSummaryView> CreateDueSummaryWindow(tandrel::DueSummaryEvents& events) override
    {
        return std::make_unique<tandrel::DueSummaryWindow>(mainWindow, events, searchFields, look);
    }
    std::unique_ptr<tandrel::AnalyticsView> CreateAnalyticsWindow(tandrel::AnalyticsEvents& events) override
    {
        return std::make_unique<tandrel::AnalyticsWindow>(mainWindow, events, look);
    }

    QWidget* mainWindow = nullptr;
    tandrel::SearchFields searchFields;
    LookOnce look;
};

// The main window filled as at start-up, for the commands to work on.
struct Program : tandrel::bench::BenchWindow<BenchPlatform> {
    Program()
        : BenchWindow(databasePath)
    {
        platform.mainWindow = dynamic_cast<QWidget*>(window.get());
        tandrel::FillProjectSelector(context, -1);
        tandrel::RefreshTaskList(context);
        context.window.Activate();
    }
    ~Program() { platform.searchFields.RemoveSearchFields(); }
};

// From the command to its window shown with its data.
void OpenReport(benchmark::State& state, void (*command)(tandrel::MainWindowContext&), const std::string& report)
{
    Program program;
    FastestRun fastest;
    for (auto _ : state) {
        fastest.Start();
        command(program.context);
        fastest.Stop();
    }
    Report(state, report, fastest.Seconds());
}
BENCHMARK_CAPTURE(OpenReport, due_summary, &tandrel::ShowDueSummary, std::string("due_summary"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(OpenReport, analytics, &tandrel::ShowAnalytics, std::string("analytics"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Turning today's view on, up to its rows in the list and the first one
// selected; turning it off again is not measured.
void TodaysTasksOn(benchmark::State& state)
{
    Program program;
    FastestRun fastest;
    qsizetype rows = 0;
    for (auto _ : state) {
        program.context.filterBar.SetTodaysTasksOn(true);
        fastest.Start();
        tandrel::TodaysTasksToggled(program.context);
        fastest.Stop();
        state.PauseTiming();
        rows = program.state.TaskRowIds.size();
        tandrel::TodaysTasksToggled(program.context);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    Report(state, "todays_tasks", fastest.Seconds());
}
BENCHMARK(TodaysTasksOn)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char* argv[])
{
    return tandrel::bench::RunWindowBenchmarks(argc, argv, [] {
        databasePath = tandrel::bench::LargestDatabase();
        if (databasePath.isEmpty())
            return false;
        // A file the system has not cached yet would charge whichever benchmark
        // reads it first with the disk; one read brings it in for all of them.
        std::ignore = tandrel::OpenTaskStore(databasePath).AndThen(tandrel::CountDueTasks);
        return true;
    });
}
