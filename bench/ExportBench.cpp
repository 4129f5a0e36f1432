// Exports and backups on the largest database the program allows: the CSV
// and JSON export of all tasks against the sqlite3 shell writing the same
// statement's rows in its CSV mode to a file, and the automatic backup
// against cp of the file followed by the shell's quick check of the copy,
// each with the peak memory it adds to the process. Then both exports of a
// small file holding one task whose values another program made huge.
#include "bench/FastestRun.h"
#include "bench/PeakGrowth.h"
#include "bench/LargestDatabase.h"
#include "bench/RunToEnd.h"
#include "export/DatabaseBackups.h"
#include "export/DatabaseCopy.h"
#include "export/TaskExportFile.h"
#include "store/DatabaseFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

using tandrel::bench::FastestRun;

QString databasePath;
QString hugeValuesPath;
QString outputFolder;
// The fastest runs of the shell in this run of the benchmarks; the program is
// measured as a multiple of them, fastest against fastest, because on a
// shared machine other work slows single runs down at random.
double shellCsvSeconds = 0;
double hugeShellCsvSeconds = 0;
double copyAndCheckSeconds = 0;

// A file with the program's schema, two ordinary tasks and, between them, one
// that the sqlite3 shell made huge, as another program could: 100,000,000
// bytes of details and a 10,000,000-byte title with quotes and line breaks
// all along, and 1,000,000 bytes of tags. Made once and reused.
QString HugeValuesDatabase(const QString& folder)
{
    const QString path = folder + QStringLiteral("/huge-values.db");
    if (QFileInfo::exists(path))
        return path;
    const QString making = folder + QStringLiteral("/making-huge-values.db");
    QFile::remove(making);
    tandrel::PrepareDatabase(making);
    const QString insert = QStringLiteral(
        "INSERT INTO tasks (project_id, task, status, details, tags) VALUES (1, 'before', 'Active', 'ordinary', 'a'); "
        "INSERT INTO tasks (project_id, task, status, details, tags) VALUES (1, "
        "replace(printf('%.*c', 10000000, 'x'), 'xxxxxxxxx', 'say \"hi\"' || char(10)), 'Active', "
        "replace(printf('%.*c', 100000000, 'x'), 'xxxxxxxxx', 'say \"hi\"' || char(10)), "
        "printf('%.*c', 1000000, 't')); "
        "INSERT INTO tasks (project_id, task, status, details, tags) VALUES (1, 'after', 'Active', 'ordinary', 'b');");
    if (!tandrel::bench::RunToEnd(QStringLiteral("/usr/bin/sqlite3"), {making, insert}) || !QFile::rename(making, path))
        return {};
    return path;
}

// The shell writing the export statement's rows of database in CSV to a file.
void ShellCsvOf(benchmark::State& state, const QString& database, double& fastestSeconds)
{
    const QString sql = QString::fromStdString(tandrel::TaskExportStatement(false));
    const QString output = outputFolder + QStringLiteral("/shell.csv");
    FastestRun fastest;
    for (auto _ : state) {
        fastest.Start();
        if (!tandrel::bench::RunToEnd(QStringLiteral("/usr/bin/sqlite3"),
                                      {QStringLiteral("-csv"), QStringLiteral("-header"), database, sql}, output)) {
            state.SkipWithError("the sqlite3 shell did not run the statement");
            return;
        }
        fastest.Stop();
    }
    fastestSeconds = fastest.Seconds();
    state.counters["fastest_ms"] = fastestSeconds * 1000;
    state.counters["file_MB"] = double(QFileInfo(output).size()) / (1024.0 * 1024.0);
}

void ShellCsv(benchmark::State& state)
{
    ShellCsvOf(state, databasePath, shellCsvSeconds);
}
BENCHMARK(ShellCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The export of database, measured against the shell's fastest run of it.
void ExportOf(benchmark::State& state, const QString& database, double shellSeconds, tandrel::ExportFormat format,
              const char* fileName)
{
    const QString output = outputFolder + QLatin1Char('/') + QLatin1String(fileName);
    tandrel::bench::PeakGrowth growth;
    qint64 rows = 0;
    FastestRun fastest;
    for (auto _ : state) {
        growth.Start();
        fastest.Start();
        const tandrel::TaskExportResult result = tandrel::WriteTaskExport(database, std::nullopt, format, output);
        fastest.Stop();
        growth.Stop();
        if (result.status != tandrel::TaskExportResult::Status::Written) {
            state.SkipWithError("the export failed");
            return;
        }
        rows = result.rows;
    }
    state.counters["rows"] = double(rows);
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
    state.counters["peak_growth_MB"] = growth.Megabytes();
    state.counters["file_MB"] = double(QFileInfo(output).size()) / (1024.0 * 1024.0);
    if (shellSeconds > 0)
        state.counters["x_shell"] = fastest.Seconds() / shellSeconds;
}

void Export(benchmark::State& state, tandrel::ExportFormat format, const char* fileName)
{
    ExportOf(state, databasePath, shellCsvSeconds, format, fileName);
}
BENCHMARK_CAPTURE(Export, csv, tandrel::ExportFormat::Csv, "tasks.csv")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(Export, json, tandrel::ExportFormat::Json, "tasks.json")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void CopyAndQuickCheck(benchmark::State& state)
{
    const QString copy = outputFolder + QStringLiteral("/cp-copy.db");
    FastestRun fastest;
    for (auto _ : state) {
        fastest.Start();
        const bool copied = tandrel::bench::RunToEnd(QStringLiteral("/usr/bin/cp"), {databasePath, copy})
            && tandrel::bench::RunToEnd(QStringLiteral("/usr/bin/sqlite3"),
                                        {copy, QStringLiteral("PRAGMA quick_check")});
        fastest.Stop();
        if (!copied) {
            state.SkipWithError("cp or the quick check failed");
            return;
        }
    }
    QFile::remove(copy);
    copyAndCheckSeconds = fastest.Seconds();
    state.counters["fastest_ms"] = copyAndCheckSeconds * 1000;
}
BENCHMARK(CopyAndQuickCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The backup as the shutdown makes it: checkpoint, online copy into a
// temporary file, quick check, flush, rename, rotation.
void AutoBackup(benchmark::State& state)
{
    const QString folder = tandrel::BackupFolder(databasePath);
    QDir().mkpath(folder);
    const QString backup = folder + tandrel::BackupFileName(QDateTime::currentDateTime());
    tandrel::bench::PeakGrowth growth;
    FastestRun fastest;
    for (auto _ : state) {
        growth.Start();
        fastest.Start();
        const bool copied
            = tandrel::CopyDatabase(databasePath, backup, {.checkpointFirst = true, .progress = {}, .cancelled = {}})
                  .outcome
            == tandrel::DatabaseCopyOutcome::Copied;
        tandrel::RotateBackups(folder, tandrel::KeptBackups);
        fastest.Stop();
        growth.Stop();
        if (!copied) {
            state.SkipWithError("the backup failed");
            return;
        }
    }
    QFile::remove(backup);
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
    state.counters["peak_growth_MB"] = growth.Megabytes();
    if (copyAndCheckSeconds > 0)
        state.counters["x_cp_check"] = fastest.Seconds() / copyAndCheckSeconds;
}
BENCHMARK(AutoBackup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void HugeValuesShellCsv(benchmark::State& state)
{
    ShellCsvOf(state, hugeValuesPath, hugeShellCsvSeconds);
}
BENCHMARK(HugeValuesShellCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void HugeValuesExport(benchmark::State& state, tandrel::ExportFormat format, const char* fileName)
{
    ExportOf(state, hugeValuesPath, hugeShellCsvSeconds, format, fileName);
}
BENCHMARK_CAPTURE(HugeValuesExport, csv, tandrel::ExportFormat::Csv, "huge.csv")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(HugeValuesExport, json, tandrel::ExportFormat::Json, "huge.json")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const QString dataFolder = QStringLiteral(TANDREL_BENCH_DATA_FOLDER);
    databasePath = tandrel::bench::LargestDatabase();
    if (databasePath.isEmpty())
        return 1;
    outputFolder = dataFolder + QStringLiteral("/export-output");
    QDir().mkpath(outputFolder);
    hugeValuesPath = HugeValuesDatabase(dataFolder);
    if (hugeValuesPath.isEmpty())
        return 1;
    // A file the system has not cached yet would charge whichever benchmark
    // reads it first with the disk; one read brings it in for all of them.
    tandrel::bench::RunToEnd(QStringLiteral("/usr/bin/cp"), {databasePath, QStringLiteral("/dev/null")});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(outputFolder).removeRecursively();
    return 0;
}
