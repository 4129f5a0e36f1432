// A command whose write waits for a lock another program holds on the
// database: the window goes on drawing, says it waits, takes no second
// command inside the first, and the write lands once the lock is free, or is
// refused as before once the wait gives up.
#include "tests/app/ProgramFixture.h"

#include <QAbstractButton>
#include <QObject>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Another program's connection, holding the write lock from the start until
// it commits, as the sqlite3 shell does inside BEGIN IMMEDIATE.
class OtherProgramsLock {
public:
    explicit OtherProgramsLock(const QString& databasePath)
        : store_(OpenTaskStore(databasePath))
    {
        EXPECT_TRUE(store_ && store_->Execute("BEGIN IMMEDIATE")) << "the lock was not taken";
    }
    ~OtherProgramsLock() { Commit(); }

    void Commit()
    {
        if (std::exchange(holding_, false))
            EXPECT_TRUE(store_->Execute("COMMIT"));
    }

    // A column of a task as this connection reads it.
    QString Stored(qint64 id, std::string_view column)
    {
        const std::string sql = "SELECT " + std::string(column) + " FROM tasks WHERE id=?";
        Result<std::optional<Statement>> row = store_->QueryFirstRow(sql, id);
        return row && *row ? (*row)->Text(0) : QStringLiteral("<none>");
    }

private:
    Result<TaskStore> store_;
    bool holding_ = true;
};

class LockWaitWindowTest : public ProgramWithTasksFixture {
protected:
    explicit LockWaitWindowTest(std::chrono::milliseconds lockTimeout = BusyTimeout)
        : ProgramWithTasksFixture(StartRequest::ShowWindow, lockTimeout)
    {
    }

    QStringList JournalNames() const
    {
        return FirstColumn(folders.DatabaseFile(), "SELECT name FROM tandrel_journal ORDER BY id");
    }

    // The lines of the platform's log that tell of the waiting signs and the boxes, in order.
    QStringList WaitingSignsAndBoxes() const
    {
        QStringList lines;
        for (const QString& line : platform.log) {
            if (line.startsWith(QLatin1String("busy cursor")) || line.startsWith(QLatin1String("progress"))
                || line.startsWith(QLatin1String("box:")))
                lines.append(line);
        }
        return lines;
    }
};

TEST_F(LockWaitWindowTest, ASaveWaitsWithTheWindowDrawingAndLandsOnceTheLockIsFree)
{
    const qint64 id = AddTask({.task = QStringLiteral("Before")});
    bool loopRanInsideTheSave = false;
    bool clickReturned = false;
    std::optional<OtherProgramsLock> lock;
    QString titleWhileWaiting;
    QString pinnedWhileWaiting;
    bool busyCursorWhileWaiting = false;

    RunProgram([&] {
        Find<QLineEdit>("TaskTitleField")->setText(QStringLiteral("After"));
        lock.emplace(folders.DatabaseFile());
        const QObject scope;
        // Taken by the event loop only while the save waits: nothing before it turns the loop.
        QTimer::singleShot(0, &scope, [&] {
            loopRanInsideTheSave = !clickReturned;
            // The pin key, pressed while the save waits.
            QTest::keyClick(platform.window.data(), Qt::Key_U, Qt::ControlModifier);
        });
        platform.whileProgressShown = [&](int) {
            if (!lock)
                return;
            busyCursorWhileWaiting = platform.busyCursorUp;
            titleWhileWaiting = lock->Stored(id, "task");
            pinnedWhileWaiting = lock->Stored(id, "pinned");
            lock.reset();
        };
        QTest::mouseClick(Find<QAbstractButton>("SaveChangesButton"), Qt::LeftButton);
        clickReturned = true;
        Settle();
    });

    EXPECT_TRUE(loopRanInsideTheSave) << "the window froze while the save waited";
    EXPECT_TRUE(busyCursorWhileWaiting);
    EXPECT_EQ(titleWhileWaiting, "Before");
    EXPECT_EQ(pinnedWhileWaiting, "0") << "the pin ran inside the save";
    ASSERT_EQ(platform.progressWindows.size(), 1);
    EXPECT_EQ(platform.progressWindows[0].text, "Waiting for another program…");
    EXPECT_FALSE(platform.progressWindows[0].cancellable);
    EXPECT_EQ(WaitingSignsAndBoxes(),
              (QStringList{"busy cursor shown", "progress shown: Waiting for another program…", "progress: -1",
                           "progress closed", "busy cursor gone"}));
    EXPECT_TRUE(platform.messages.isEmpty());

    EXPECT_EQ(Stored(id, "task"), "After");
    EXPECT_EQ(Stored(id, "pinned"), "1") << "the key pressed meanwhile was lost";
    EXPECT_EQ(JournalNames(), (QStringList{"Save Task", "Pin Task"})) << "the pin came after the save";
    EXPECT_TRUE(platform.sounds.contains(SystemSound::Saved));
}

// A wait shorter than a test may take; long enough for both signs to show.
constexpr auto ShortLockTimeout = std::chrono::milliseconds(1200);

class GivingUpLockWaitWindowTest : public LockWaitWindowTest {
protected:
    GivingUpLockWaitWindowTest()
        : LockWaitWindowTest(ShortLockTimeout)
    {
    }
};

TEST_F(GivingUpLockWaitWindowTest, ASaveThatWaitsTooLongIsRefusedAfterTheSignsHaveGone)
{
    const qint64 id = AddTask({.task = QStringLiteral("Before")});
    QString titleAfter;

    RunProgram([&] {
        Find<QLineEdit>("TaskTitleField")->setText(QStringLiteral("After"));
        const OtherProgramsLock lock(folders.DatabaseFile());
        ClickSave();
        titleAfter = Title();
    });

    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, "Error!");
    EXPECT_EQ(platform.messages[0].text, "The Task could not be saved.\ndatabase is locked\n");
    EXPECT_TRUE(platform.messages[0].broughtToFront);
    EXPECT_EQ(
        WaitingSignsAndBoxes(),
        (QStringList{"busy cursor shown", "progress shown: Waiting for another program…", "progress: -1",
                     "progress closed", "busy cursor gone", "box: The Task could not be saved.\ndatabase is locked\n"}))
        << "the box comes after the signs of the wait have gone";
    EXPECT_EQ(Stored(id, "task"), "Before");
    EXPECT_EQ(titleAfter, "After") << "what was typed stays to be saved again";
    EXPECT_TRUE(JournalNames().isEmpty());
}

} // namespace
