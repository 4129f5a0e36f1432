// Attaching and downloading a 5,000,000-byte file through the program's own
// commands, held against the system's base64 and md5sum (attach) and
// base64 -d (download) run on the same file in the same run, with the peak
// memory each operation adds to the process.
#include "bench/FastestRun.h"
#include "editor/Attachments.h"
#include "platform/AttachmentLineView.h"
#include "platform/Platform.h"
#include "store/DatabaseFile.h"
#include "store/TaskStore.h"

#include <QCoreApplication>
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

// Kilobytes of one "VmRSS:"-style line of /proc/self/status.
double StatusKilobytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// Measures how far the process's resident memory rises above where it stood
// before: the kernel's peak mark is set back to now first.
class PeakGrowth {
public:
    void Start()
    {
        QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
        if (clearRefs.open(QIODevice::WriteOnly))
            clearRefs.write("5");
        before_ = StatusKilobytes("VmRSS:");
    }
    void Stop() { megabytes_ = std::max(megabytes_, (StatusKilobytes("VmHWM:") - before_) / 1024.0); }
    double Megabytes() const { return megabytes_; }

private:
    double before_ = 0;
    double megabytes_ = 0;
};

// The desktop as the commands see it in a benchmark: every file dialog picks
// the same path, boxes are counted, nothing else is shown.
class AnsweringDesktop final : public tandrel::Platform {
public:
    QString answer;
    int boxes = 0;
    tandrel::MessageAnswer MessageBox(const QString&, const QString&, tandrel::MessageKind) override
    {
        ++boxes;
        return tandrel::MessageAnswer::None;
    }
    int ShowAlert(const QString&, const QString&, tandrel::AlertIcon, int, const QString&, const QString&) override
    {
        return 0;
    }
    void BringToFront() override {}
    QList<QRect> ScreenFrames() const override { return {}; }
    QPoint PointerPosition() const override { return {}; }
    bool IsDarkAppearance() const override { return false; }
    bool ReduceTransparency() const override { return false; }
    void WatchAppearance(std::function<void()>) override {}
    void StopWatchingAppearance() override {}
    void WatchTerminationRequests(std::function<void()>) override {}
    void PlaySound(tandrel::SystemSound) override {}
    void OpenUrl(const QString&) override {}
    void OpenFile(const QString&) override {}
    void CopyToClipboard(const QString&) override {}
    QString ChooseFileToOpen(const QString&, const QString&) override { return answer; }
    QString ChooseFileToSave(const QString&, const QString&, const QString&) override { return answer; }
    void PublishLauncherBadge(const tandrel::LauncherBadge&) override {}
    std::unique_ptr<tandrel::MainWindowView> CreateMainWindow(tandrel::MainWindowEvents&) override { return nullptr; }
    std::unique_ptr<tandrel::ProjectManagerView> CreateProjectManagerWindow(tandrel::ProjectManagerEvents&) override
    {
        return nullptr;
    }
    std::unique_ptr<tandrel::MoveTaskView> CreateMoveTaskDialog(tandrel::MoveTaskEvents&) override { return nullptr; }
    void RemoveSearchFields() override {}
};

class IgnoredLine final : public tandrel::AttachmentLineView {
public:
    void SetAttachmentLine(const QString&, bool) override {}
};

bool RunProgram(const QString& program, const QStringList& arguments, const QString& output)
{
    QProcess process;
    process.setStandardOutputFile(output);
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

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
    std::optional<tandrel::TaskStore> store = tandrel::OpenTaskStore(files->database);
    if (!store || !store->Execute("INSERT INTO tasks (project_id, task, status, priority) VALUES (1, 'Task', 'Active', 'Low')"))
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
            if (!RunProgram(run.program, run.arguments, run.output)) {
                state.SkipWithError(qPrintable(run.program + QStringLiteral(" did not run")));
                return;
            }
        }
        fastest.Stop();
    }
    *fastestSeconds = fastest.Seconds();
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
}
BENCHMARK_CAPTURE(External, base64_and_md5sum, &externalAttachSeconds, [] {
    return QList<ProgramRun>{{QStringLiteral("base64"), {files->original}, QProcess::nullDevice()},
                             {QStringLiteral("md5sum"), {files->original}, QProcess::nullDevice()}};
})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(External, base64_decode, &externalDownloadSeconds, [] {
    return QList<ProgramRun>{{QStringLiteral("base64"), {QStringLiteral("-d"), files->encoded}, files->downloaded}};
})->Unit(benchmark::kMillisecond)->UseRealTime();

void Report(benchmark::State& state, const FastestRun& fastest, const PeakGrowth& growth, double externalSeconds)
{
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
    state.counters["peak_growth_MB"] = growth.Megabytes();
    if (externalSeconds > 0)
        state.counters["x_external"] = fastest.Seconds() / externalSeconds;
}

void Attach(benchmark::State& state)
{
    AnsweringDesktop desktop;
    desktop.answer = files->original;
    IgnoredLine line;
    FastestRun fastest;
    PeakGrowth growth;
    for (auto _ : state) {
        desktop.boxes = 0;
        growth.Start();
        fastest.Start();
        tandrel::AttachFile({files->database, files->taskId, line, desktop});
        fastest.Stop();
        growth.Stop();
    }
    Report(state, fastest, growth, externalAttachSeconds);
}
BENCHMARK(Attach)->Unit(benchmark::kMillisecond)->UseRealTime();

void Download(benchmark::State& state)
{
    AnsweringDesktop desktop;
    desktop.answer = files->downloaded;
    IgnoredLine line;
    FastestRun fastest;
    PeakGrowth growth;
    for (auto _ : state) {
        growth.Start();
        fastest.Start();
        tandrel::DownloadAttachment({files->database, files->taskId, line, desktop});
        fastest.Stop();
        growth.Stop();
    }
    if (QFileInfo(files->downloaded).size() != FileSize)
        state.SkipWithError("the download is not the whole file");
    Report(state, fastest, growth, externalDownloadSeconds);
}
BENCHMARK(Download)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    MakeFiles();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete files;
    return 0;
}
