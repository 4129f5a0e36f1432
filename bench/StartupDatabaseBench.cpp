// What the database work of every start costs on a well-filled file: the
// preparation (settings, migration check, indexes, maintenance) and the
// integrity check, which reads the whole file.
#include "store/DatabaseFile.h"
#include "store/TaskStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString FilledDatabase(const QTemporaryDir& folder, int tasks)
{
    const QString path = folder.path() + QStringLiteral("/td_tasks_multi.db");
    tandrel::PrepareDatabase(path);
    // A database that cannot be filled measures nothing; the caller skips on an empty path.
    auto store = tandrel::OpenTaskStore(path);
    if (!store || !store->Execute("BEGIN"))
        return {};
    for (int i = 0; i < tasks; ++i) {
        if (!store->Execute(
                "INSERT INTO tasks (project_id, task, status, details, priority, tags) VALUES (1, ?, ?, ?, ?, ?)",
                QStringLiteral("Task %1").arg(i), i % 3 ? QStringLiteral("Active") : QStringLiteral("Completed"),
                QString(300, QLatin1Char('d')), QStringLiteral("Medium"), QStringLiteral("home,work")))
            return {};
    }
    if (!store->Execute("COMMIT"))
        return {};
    return path;
}

void PrepareAndCheck(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = FilledDatabase(folder, int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the database could not be filled");
        return;
    }
    for (auto _ : state) {
        tandrel::PrepareDatabase(path);
        benchmark::DoNotOptimize(tandrel::CheckDatabaseIntegrity(path));
    }
}
BENCHMARK(PrepareAndCheck)->Arg(1024)->Arg(49152)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
