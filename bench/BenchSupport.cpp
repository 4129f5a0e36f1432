/*
 * Helpers for the benchmarks on the largest database: the process's peak memory, a run of the
 * sqlite3 shell, and a main. That main sets Qt on an offscreen screen, makes or finds the
 * database, warms it up and runs the registered benchmarks, in that order.
 */
#include "bench/BenchSupport.h"

#include "bench/LargestDatabase.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>

namespace tandrel::bench {

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so 2,097,152 gives 2048 MB.
    return double(usage.ru_maxrss) / 1024.0;
}

bool RunSqliteShell(const QString& databasePath, const QString& statements)
{
    QProcess shell;
    // Output goes to the null device, so rows the statements print are not gathered in this
    // process's memory.
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.start(QStringLiteral("/usr/bin/sqlite3"), {databasePath, statements});
    // Waits without a time limit; a crash or a nonzero exit both give false.
    return shell.waitForFinished(-1) && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
}

namespace {

// The windows are real, no display is needed, and the start-up's screen test passes.
void UseOffscreenScreen(const QTemporaryDir& folder)
{
    const QString configuration = folder.filePath(QStringLiteral("screen.json"));
    QFile file(configuration);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens":[{"name":"bench","x":0,"y":0,"width":1920,"height":1080,)"
                   R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    // This must be set before the QApplication is made, which is why RunOnLargestDatabase calls it
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.toUtf8());
}

} // namespace

int RunOnLargestDatabase(int argc, char* argv[], QString& databasePath,
                         const std::function<void(const QString&)>& warmUp)
{
    // It is declared before the application, so the screen file outlives it.
    const QTemporaryDir screenFolder;
    UseOffscreenScreen(screenFolder);
    QApplication application(argc, argv);
    // Qt removes its own options from argc and argv first; any option the benchmark library does
    // not know then ends the program with status 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    databasePath = LargestDatabase(QStringLiteral(TANDREL_BENCH_DATA_FOLDER));
    if (databasePath.isEmpty()) {
        std::fprintf(stderr, "the largest database could not be made in %s\n", TANDREL_BENCH_DATA_FOLDER);
        return 1;
    }
    // The warm-up runs once, before any benchmark is timed.
    warmUp(databasePath);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tandrel::bench
