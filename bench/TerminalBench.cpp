// The command line on the largest database the program allows, as whole
// processes the way a person runs them: `tandrel list --today` and
// `tandrel add`, each against the sqlite3 shell running the same statement on
// the same file in the same run; on the clock, with each process's peak memory.
#include "bench/LargestDatabase.h"
#include "reports/TodaysTaskRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The tasks `add` may add to the default project of the copy: the largest
// database holds as many as a project may, so the copy makes room for them.
constexpr int AddRuns = 100;
constexpr int ListRuns = 50;

QString databasePath;
QString copyFolder;

struct ProcessRun {
    bool succeeded = false;
    double seconds = 0;
    double peakMegabytes = 0;
};

// Runs a program to its end with its output thrown away, as posix_spawn
// starts it without a shell; the process's own peak memory comes from wait4.
ProcessRun RunMeasured(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        variables.emplace_back(*variable);
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    ProcessRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakMegabytes = double(usage.ru_maxrss) / 1024;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// The fastest run of each side in this run, by case ("today", "add").
std::map<std::string, double> fastestShell;

void Measure(benchmark::State& state, const std::string& key, const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment, bool isShell)
{
    double fastest = std::numeric_limits<double>::infinity();
    double peak = 0;
    for (auto _ : state) {
        const ProcessRun run = RunMeasured(arguments, environment);
        if (!run.succeeded) {
            state.SkipWithError("the process failed");
            return;
        }
        fastest = std::min(fastest, run.seconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["fastest_ms"] = fastest * 1000;
    state.counters["peak_mb"] = peak;
    if (isShell)
        fastestShell[key] = fastest;
    else if (fastestShell[key] > 0)
        state.counters["x_shell"] = fastest / fastestShell[key];
}

std::vector<std::string> DataFolderAt(const QString& folder)
{
    return {"XDG_DATA_HOME=" + QFileInfo(folder).absoluteFilePath().toStdString(),
            "XDG_CONFIG_HOME=" + QDir::tempPath().toStdString() + "/tandrel-terminal-bench-config"};
}

void ShellToday(benchmark::State& state)
{
    Measure(state, "today",
            {"/usr/bin/sqlite3", databasePath.toStdString(), std::string(tandrel::TodaysTasksStatement)}, {}, true);
}
BENCHMARK(ShellToday)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(ListRuns);

void TerminalToday(benchmark::State& state)
{
    Measure(state, "today", {TANDREL_EXECUTABLE, "list", "--today"}, DataFolderAt(QFileInfo(databasePath).path()),
            false);
}
BENCHMARK(TerminalToday)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(ListRuns);

// The statement `add` runs to store the task, with the values it binds.
const std::string AddStatement
    = "INSERT INTO tasks (project_id, task, category, status, details, notes, link, priority, creation_date, "
      "due_date, add_to_calendar, tags) VALUES (1, 'Buy milk', '', 'Active', '', '', '', 'Medium', "
      "'2026-12-13 09:00:00', '2026-12-16', 0, '')";

void ShellAdd(benchmark::State& state)
{
    Measure(state, "add", {"/usr/bin/sqlite3", (copyFolder + "/td_tasks_multi.db").toStdString(), AddStatement}, {},
            true);
}
BENCHMARK(ShellAdd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(AddRuns / 2);

void TerminalAdd(benchmark::State& state)
{
    Measure(state, "add", {TANDREL_EXECUTABLE, "add", "Buy milk"}, DataFolderAt(copyFolder), false);
}
BENCHMARK(TerminalAdd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(AddRuns / 2);

// A copy of the largest database with room in its default project.
bool MakeCopy(const QTemporaryDir& folder)
{
    copyFolder = folder.path();
    const QString copy = copyFolder + QStringLiteral("/td_tasks_multi.db");
    if (!QFile::copy(databasePath, copy))
        return false;
    const std::string makeRoom = "DELETE FROM tasks WHERE id IN (SELECT id FROM tasks WHERE project_id=1 AND "
                                 "attachment_blob IS NULL LIMIT "
        + std::to_string(AddRuns) + ")";
    return RunMeasured({"/usr/bin/sqlite3", copy.toStdString(), makeRoom}, {}).succeeded;
}

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    databasePath = tandrel::bench::LargestDatabase();
    if (databasePath.isEmpty())
        return 1;
    // The copy sits beside the original, on the same disk, not in a memory-backed /tmp.
    const QTemporaryDir folder(QFileInfo(databasePath).path() + QStringLiteral("/terminal-XXXXXX"));
    if (!MakeCopy(folder)) {
        std::fprintf(stderr, "the copy of the largest database could not be made\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
