/*
 * Sets up a window benchmark run on Qt's offscreen platform and reads the process's peak memory.
 * The platform variable is set before QApplication is built, because the application reads it at
 * start-up, and screenFolder stays alive until the run ends.
 */
#include "bench/WindowBenchmarks.h"

#include "bench/OffscreenScreen.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace tandrel::bench {

int RunWindowBenchmarks(int argc, char* argv[], const std::function<bool()>& prepare)
{
    const QTemporaryDir screenFolder;
    qputenv("QT_QPA_PLATFORM", OffscreenPlatformWithScreen(screenFolder.path()).toUtf8());

    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !prepare())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in KiB, so dividing by 1024 gives MiB.
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace tandrel::bench
