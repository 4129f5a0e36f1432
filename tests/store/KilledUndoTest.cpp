#include "store/JournalReplay.h"
#include "store/JournalSchema.h"
#include "store/JournaledChange.h"
#include "store/TaskStore.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <variant>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// One moment at which the undo's process is killed.
struct Cut {
    const char* name;
    // Killed while waiting inside the undo, once this share of its rows is written.
    std::optional<double> waitingAt;
    // Otherwise killed this long after the undo began,
    int afterMs = 0;
    // or as soon as the write-ahead log holds more than this many bytes.
    qint64 logAbove = 0;
};

// A database whose last change deleted a few thousand tasks, some with
// attachments of a few hundred kilobytes, so that its undo writes tens of
// megabytes, more than SQLite keeps in memory before writing to the log.
struct DeletedTasks {
    QTemporaryDir folder;
    QString path = folder.path() + QStringLiteral("/deleted.db");
    QStringList beforeTheDelete;
    QStringList afterTheDelete;
};

class KilledUndoTest : public ::testing::TestWithParam<Cut> {
protected:
    static void SetUpTestSuite()
    {
        deleted = std::make_unique<DeletedTasks>();
        const QString& path = deleted->path;
        MakeTaskDatabase(path);
        RunStatement(path,
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                     "INSERT INTO tasks (project_id, task, status, details, priority, creation_date, tags, "
                     "attachment_blob, attachment_filename) "
                     "SELECT 1, 'Task ' || i, CASE i % 3 WHEN 0 THEN 'Completed' ELSE 'Active' END, "
                     "printf('%.*c', 100 + i % 400, 'd'), 'Medium', '2026-01-01 09:00:00', 'work,home', "
                     "CASE WHEN i % 50 = 0 THEN hex(randomblob(150000)) END, "
                     "CASE WHEN i % 50 = 0 THEN 'scan-' || i || '.pdf' END FROM n");
        deleted->beforeTheDelete = DumpTasksAndProjects(path);
        {
            TaskStore store = OpenedStore(path);
            ASSERT_TRUE(Journaled(store, QStringLiteral("Delete all Tasks"),
                                  [&] { return store.Execute("DELETE FROM tasks"); }));
        }
        RunStatement(path, "PRAGMA wal_checkpoint(TRUNCATE)");
        deleted->afterTheDelete = DumpTasksAndProjects(path);
    }

    static void TearDownTestSuite() { deleted.reset(); }

    void SetUp() override
    {
        QDir().mkpath(folders.DataFolder());
        ASSERT_TRUE(QFile::copy(deleted->path, path));
    }

    qint64 LogBytes() const { return QFileInfo(path + QStringLiteral("-wal")).size(); }

    // Runs the undo in its own process and kills it at the cut.
    void UndoAndKill(const Cut& cut)
    {
        QProcess undo;
        undo.start(QStringLiteral(TANDREL_REPLAY_UNDO),
                   cut.waitingAt ? QStringList{path, QString::number(*cut.waitingAt)} : QStringList{path});
        ASSERT_TRUE(undo.waitForStarted(10000));
        ASSERT_TRUE(WaitForLine(undo, "replaying"));
        if (cut.waitingAt) {
            ASSERT_TRUE(WaitForLine(undo, "waiting"));
        } else if (cut.logAbove > 0) {
            while (undo.state() == QProcess::Running && LogBytes() <= cut.logAbove)
                undo.waitForFinished(1);
        } else {
            QThread::msleep(cut.afterMs);
        }
        undo.kill();
        ASSERT_TRUE(undo.waitForFinished(30000));
        if (cut.waitingAt) {
            EXPECT_EQ(undo.exitStatus(), QProcess::CrashExit);
        }
    }

    static bool WaitForLine(QProcess& process, const QByteArray& line)
    {
        for (;;) {
            while (process.canReadLine()) {
                if (process.readLine().trimmed() == line)
                    return true;
            }
            if (!process.waitForReadyRead(30000))
                return false;
        }
    }

    QString JournalState() const
    {
        return FirstColumn(path, "SELECT state FROM tandrel_journal WHERE name = 'Delete all Tasks'").value(0);
    }

    static QString StateText(journal::EntryState state) { return QString::number(qint64(state)); }

    static std::unique_ptr<DeletedTasks> deleted;
    UserFolders folders;
    QString path = folders.DatabaseFile();
};

std::unique_ptr<DeletedTasks> KilledUndoTest::deleted;

// Whenever the kill comes, the file is whole and holds either the tasks as
// the delete left them, with the change still to undo, or every task back,
// with the change undone; an undo cut short is undone completely by the next.
TEST_P(KilledUndoTest, LeavesTheFileWholeAndTheUndoAllOrNothing)
{
    ASSERT_EQ(FirstColumn(path, "PRAGMA integrity_check"), QStringList{"ok"});
    ASSERT_EQ(JournalState(), StateText(journal::EntryState::Made));

    ASSERT_NO_FATAL_FAILURE(UndoAndKill(GetParam()));

    EXPECT_EQ(FirstColumn(path, "PRAGMA integrity_check"), QStringList{"ok"});
    const QStringList tasks = DumpTasksAndProjects(path);
    if (GetParam().waitingAt) {
        EXPECT_EQ(tasks, deleted->afterTheDelete) << "the undo was killed inside its transaction";
    }
    if (tasks == deleted->beforeTheDelete) {
        EXPECT_EQ(JournalState(), StateText(journal::EntryState::Undone));
        return;
    }
    ASSERT_EQ(tasks, deleted->afterTheDelete) << "neither the state before the undo nor the state after it";
    EXPECT_EQ(JournalState(), StateText(journal::EntryState::Made));

    TaskStore store = OpenedStore(path);
    const Result<ReplayAnswer> undone = ReplayChange(store, ReplayDirection::Undo);
    ASSERT_TRUE(undone);
    EXPECT_TRUE(std::holds_alternative<ReplayedChange>(*undone));
    EXPECT_EQ(DumpTasksAndProjects(path), deleted->beforeTheDelete);
    EXPECT_EQ(JournalState(), StateText(journal::EntryState::Undone));
}

INSTANTIATE_TEST_SUITE_P(Undo, KilledUndoTest,
                         ::testing::Values(Cut{"WaitingAfterItsFirstRow", 0.0}, Cut{"WaitingHalfWay", 0.5},
                                           Cut{"WaitingBeforeItsLastRows", 0.9}, Cut{"AtOnce", std::nullopt, 0},
                                           Cut{"After5Ms", std::nullopt, 5}, Cut{"After20Ms", std::nullopt, 20},
                                           Cut{"After50Ms", std::nullopt, 50}, Cut{"After150Ms", std::nullopt, 150},
                                           Cut{"After200Ms", std::nullopt, 200}, Cut{"After300Ms", std::nullopt, 300},
                                           Cut{"After400Ms", std::nullopt, 400},
                                           Cut{"OnceTheLogHolds1MB", std::nullopt, 0, 1 << 20},
                                           Cut{"OnceTheLogHolds16MB", std::nullopt, 0, 16 << 20}),
                         [](const ::testing::TestParamInfo<Cut>& info) { return std::string(info.param.name); });

} // namespace
