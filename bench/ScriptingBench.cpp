// The scripting interface on the largest database the program allows: a
// 'Cnt1' and a 'LstL' round trip through the session bus to the running
// program, as a script makes it with gdbus, held against the sqlite3 shell
// running the same statement plus one gdbus call to a trivial method, in the
// same run; on the clock and in processor time.
#include "bench/FastestRun.h"
#include "bench/LargestDatabase.h"
#include "bench/OffscreenScreen.h"
#include "bench/RunToEnd.h"
#include "integration/ScriptingRequests.h"
#include "platform/desktop/ScriptingBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace {

const QString BusName = QLatin1String(tandrel::ScriptingBusName);
const QString ObjectPath = QLatin1String(tandrel::ScriptingObjectPath);
const QString Interface = QLatin1String(tandrel::ScriptingInterfaceName);

QString databasePath;
// The processes besides this one that serve a round trip: the program and the bus.
qint64 programPid = 0;
qint64 busPid = 0;
// The fastest baseline of each statement in this run; the round trips are
// measured as multiples of it.
std::map<std::string, double> baselineSeconds;

using tandrel::bench::FastestRun;
using tandrel::bench::RunToEnd;

QStringList GdbusCall(const QString& method, const QStringList& arguments)
{
    return QStringList{QStringLiteral("call"),          QStringLiteral("--session"),
                       QStringLiteral("--dest"),        BusName,
                       QStringLiteral("--object-path"), ObjectPath,
                       QStringLiteral("--method"),      method}
    + arguments;
}

struct Request {
    const char* code;
    const char* statement;
};

const Request CountRequest{"Cnt1", "SELECT COUNT(*) FROM tasks"};
const Request ListRequest{"LstL", "SELECT task FROM tasks ORDER BY task COLLATE NOCASE;"};

// Processor time of the processes that take part in a round trip: the ones
// this benchmark started and waited for (the shell, gdbus), the program and
// the bus. Unlike the time on the clock, it does not grow when other work on
// a busy machine keeps them waiting.
double CpuSecondsSoFar()
{
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    double seconds = double(children.ru_utime.tv_sec + children.ru_stime.tv_sec)
        + double(children.ru_utime.tv_usec + children.ru_stime.tv_usec) / 1e6;
    for (const qint64 pid : {programPid, busPid}) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        seconds += double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }
    return seconds;
}

class CpuPerRun {
public:
    CpuPerRun()
        : start_(CpuSecondsSoFar())
    {
    }
    double Milliseconds(const benchmark::State& state) const
    {
        return state.iterations() ? (CpuSecondsSoFar() - start_) * 1000 / double(state.iterations()) : 0;
    }

private:
    double start_;
};
std::map<std::string, double> baselineCpuMilliseconds;

void Report(benchmark::State& state, const Request& request, const FastestRun& fastest)
{
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
    const double baseline = baselineSeconds[request.code];
    if (baseline > 0)
        state.counters["x_shell"] = fastest.Seconds() / baseline;
}

// The sqlite3 shell running the request's statement, then one gdbus call to
// the program's trivial Ping.
void ShellAndPing(benchmark::State& state, const Request& request)
{
    const CpuPerRun cpu;
    FastestRun fastest;
    for (auto _ : state) {
        fastest.Start();
        const bool ran = RunToEnd(QStringLiteral("/usr/bin/sqlite3"), {databasePath, QLatin1String(request.statement)})
            && RunToEnd(QStringLiteral("gdbus"), GdbusCall(QStringLiteral("org.freedesktop.DBus.Peer.Ping"), {}));
        if (!ran) {
            state.SkipWithError("the shell or gdbus did not run");
            return;
        }
        fastest.Stop();
    }
    baselineSeconds[request.code] = fastest.Seconds();
    baselineCpuMilliseconds[request.code] = cpu.Milliseconds(state);
    state.counters["fastest_ms"] = fastest.Seconds() * 1000;
    state.counters["cpu_ms"] = baselineCpuMilliseconds[request.code];
}
// The same number of runs on both sides, so neither has more chances at a fast one.
constexpr int CountRuns = 200;
constexpr int ListRuns = 20;
BENCHMARK_CAPTURE(ShellAndPing, Cnt1, CountRequest)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(CountRuns);
BENCHMARK_CAPTURE(ShellAndPing, LstL, ListRequest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(ListRuns);

// The request as a script sends it: one gdbus call, the reply printed.
void GdbusRoundTrip(benchmark::State& state, const Request& request)
{
    const CpuPerRun cpu;
    FastestRun fastest;
    for (auto _ : state) {
        fastest.Start();
        if (!RunToEnd(QStringLiteral("gdbus"),
                      GdbusCall(Interface + QStringLiteral(".Request"), {QLatin1String(request.code)}))) {
            state.SkipWithError("gdbus did not get a reply");
            return;
        }
        fastest.Stop();
    }
    Report(state, request, fastest);
    const double cpuMilliseconds = cpu.Milliseconds(state);
    state.counters["cpu_ms"] = cpuMilliseconds;
    if (baselineCpuMilliseconds[request.code] > 0)
        state.counters["x_shell_cpu"] = cpuMilliseconds / baselineCpuMilliseconds[request.code];
}
BENCHMARK_CAPTURE(GdbusRoundTrip, Cnt1, CountRequest)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(CountRuns);
BENCHMARK_CAPTURE(GdbusRoundTrip, LstL, ListRequest)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(ListRuns);

// The program's own work for the request, without the bus: the statement run
// and its rows made into the reply.
void ReadReply(benchmark::State& state, const Request& request)
{
    const tandrel::ScriptingRequest scriptingRequest = *tandrel::ScriptingRequestForCode(QLatin1String(request.code));
    FastestRun fastest;
    for (auto _ : state) {
        fastest.Start();
        benchmark::DoNotOptimize(tandrel::ReadScriptingReply(databasePath, scriptingRequest));
        fastest.Stop();
    }
    Report(state, request, fastest);
}
BENCHMARK_CAPTURE(ReadReply, Cnt1, CountRequest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(CountRuns);
BENCHMARK_CAPTURE(ReadReply, LstL, ListRequest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(ListRuns);

// A session bus of the benchmark's own, so no desktop's bus or program is touched.
QString StartPrivateBus(QProcess& daemon)
{
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    while (daemon.waitForReadyRead(10000) && !daemon.canReadLine()) { }
    return QString::fromUtf8(daemon.readLine()).trimmed();
}

// The program on the largest database, on Qt's offscreen platform, with the
// settings that keep it from doing anything but answering.
bool StartProgram(QProcess& program, const QTemporaryDir& folder)
{
    QSettings settings(folder.filePath(QStringLiteral("com.kelvo.Tandrel.conf")), QSettings::IniFormat);
    for (const char* key : {"ShowDue", "AutoBackups", "DueDates", "Login", "DockTasks", "Sound"})
        settings.setValue(QLatin1String(key), 0);
    settings.sync();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QFileInfo(databasePath).absolutePath());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), tandrel::bench::OffscreenPlatformWithScreen(folder.path()));
    // The update check at start asks a local port where nothing listens, never the maker's site.
    environment.insert(QStringLiteral("TANDREL_SITE_URL"), QStringLiteral("http://127.0.0.1:9"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(TANDREL_EXECUTABLE), {});
    // The start-up's integrity check reads the whole file.
    for (int wait = 0; wait < 1200; ++wait) {
        if (QDBusConnection::sessionBus().interface()->isServiceRegistered(BusName))
            return true;
        if (program.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(100);
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QProcess daemon;
    const QString busAddress = StartPrivateBus(daemon);
    if (busAddress.isEmpty()) {
        std::fprintf(stderr, "no private session bus could be started\n");
        return 1;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress.toUtf8());
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    databasePath = tandrel::bench::LargestDatabase();
    if (databasePath.isEmpty())
        return 1;
    const QTemporaryDir folder;
    QProcess program;
    if (!StartProgram(program, folder)) {
        std::fprintf(stderr, "the program did not take its name on the bus\n");
        return 1;
    }
    programPid = program.processId();
    busPid = daemon.processId();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program.terminate();
    program.waitForFinished(60000);
    daemon.terminate();
    daemon.waitForFinished(10000);
    return 0;
}
