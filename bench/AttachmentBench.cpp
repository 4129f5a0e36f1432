// Attaching and downloading a 5,000,000-byte file through the program's own
// commands, held against the system's base64 and md5sum (attach) and
// base64 -d (download) run on the same file in the same run, with the peak
// memory each operation adds to the process.
#include "bench/BenchWindow.h"
#include "bench/FastestRun.h"
#include "bench/PeakGrowth.h"
#include "bench/RunToEnd.h"
#include "bench/WindowBenchmarks.h"
#include "editor/Attachments.h"
#include "platform/desktop/DesktopPlatform.h"
#include "state/MainWindowContext.h"
#include "store/DatabaseFile.h"
#include "store/TaskStore.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace {

using tandrel::bench::FastestRun;
using tandrel::bench::PeakGrowth;

constexpr qsizetype FileSize = 5000000;

struct Files {
    QTemporaryDir folder;
    QString original = folder.path() + QStringLiteral("/original.bin");
    QString encoded = folder.path() + QStringLiteral("/original.b64");
    QString database = folder.path() + QStringLiteral("/td_tasks_multi.db");
    QString downloaded = folder.path() + QStringLiteral("/downloaded.bin");
    qint64 taskId = 0;
};

Files* files = nullptr;
// The fastest runs of the system's programs in this run; the commands are
// measured as multiples of them, fastest against fastest, because on a shared
// machine other work slows single runs down at random.
double externalAttachSeconds = 0;
double externalDownloadSeconds = 0;

// The desktop with the real main window, whose file dialogs pick the same path
// every time and whose boxes are not shown, only their titles kept.
class AnsweringDesktop final : public tandrel::DesktopPlatform {
public:
    QString answer;
    QString lastBoxTitle;
    tandrel::MessageAnswer MessageBox(const QString& title, const QString&, tandrel::MessageKind) override
    {
        lastBoxTitle = title;
        return tandrel::MessageAnswer::None;
    }
    void BringToFront() override { }
    QString ChooseFileToOpen(const QString&, const QString&) override { return answer; }
    QString ChooseFileToSave(const QString&, const QString&, const QString&) override { return answer; }
};

// The attachment commands as the main window's buttons run them.
struct AttachmentCommands : tandrel::bench::BenchWindow<AnsweringDesktop> {
    AttachmentCommands()
        : BenchWindow(files->database)
    {
        state.SelectedTaskId = files->taskId;
    }
    void Attach() { tandrel::AttachFile(context); }
    void Download() { tandrel::DownloadAttachment(context); }
};

void MakeFiles()
{
    files = new Files;
    QByteArray bytes(FileSize, Qt::Uninitialized);
    QRandomGenerator generator(20261213);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), FileSize / 4);
    QFile original(files->original);
    QFile encoded(files->encoded);
    if (!original.open(QIODevice::WriteOnly) || original.write(bytes) != FileSize || !encoded.open(QIODevice::WriteOnly)
        || encoded.write(bytes.toBase64()) < 0)
        qFatal("the benchmark's files could not be written");
    tandrel::PrepareDatabase(files->database);
    tandrel::Result<tandrel::TaskStore> store = tandrel::OpenTaskStore(files->database);
    if (!store
        || !store->Execute(
            "INSERT INTO tasks (project_id, task, status, priority) VALUES (1, 'Task', 'Active', 'Low')"))
        qFatal("the benchmark's database could not be made");
    files->taskId = store->LastInsertedId();
}

// One system program run: its arguments and where its output goes.
struct ProgramRun {
    QString program;
    QStringList arguments;
    QString output;
};

// The system's programs doing the work of one command, one after the other.
void External(benchmark::State& state, double* fastestSeconds, const std::function<QList<ProgramRun>()>& runs)
{
    FastestRun fastest;
    for (auto _ : state) {
        fastest.Start();
        for (const ProgramRun& run : runs()) {
            if (!tandrel::bench::RunToEnd(run.program, run.arguments, run.output)) {
                state.SkipWithError(qPrintable(run.program + QStringLiteral(" did not run")));
                return;
            }
        }
        fastest.Stop();
    }
    *fastestSeconds = fastest.Seconds();
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
}
BENCHMARK_CAPTURE(External, base64_and_md5sum, &externalAttachSeconds,
                  [] {
                      return QList<ProgramRun>{{QStringLiteral("base64"), {files->original}, QProcess::nullDevice()},
                                               {QStringLiteral("md5sum"), {files->original}, QProcess::nullDevice()}};
                  })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(
    External, base64_decode, &externalDownloadSeconds,
    [] {
        return QList<ProgramRun>{{QStringLiteral("base64"), {QStringLiteral("-d"), files->encoded}, files->downloaded}};
    })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One attachment command, its file dialog answered with path, measured as a
// multiple of the programs doing the same work.
void Command(benchmark::State& state, void (AttachmentCommands::*command)(), QString Files::*path,
             const double* externalSeconds)
{
    AttachmentCommands commands;
    commands.platform.answer = files->*path;
    FastestRun fastest;
    PeakGrowth growth;
    for (auto _ : state) {
        growth.Start();
        fastest.Start();
        (commands.*command)();
        fastest.Stop();
        growth.Stop();
    }
    if (commands.platform.lastBoxTitle != QLatin1String("Success!"))
        state.SkipWithError("the command did not succeed");
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
    state.counters["peak_growth_MB"] = growth.Megabytes();
    if (*externalSeconds > 0)
        state.counters["x_external"] = fastest.Seconds() / *externalSeconds;
}
BENCHMARK_CAPTURE(Command, attach, &AttachmentCommands::Attach, &Files::original, &externalAttachSeconds)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Command, download, &AttachmentCommands::Download, &Files::downloaded, &externalDownloadSeconds)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const int status = tandrel::bench::RunWindowBenchmarks(argc, argv, [] {
        MakeFiles();
        return true;
    });
    delete files;
    return status;
}
