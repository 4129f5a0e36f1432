// The reminder as the running window sends it, on the platform double.
#include "state/ReminderSettings.h"
#include "store/DateTexts.h"
#include "tests/app/ProgramFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class ReminderWindowTest : public ProgramWithTasksFixture {
protected:
    ReminderWindowTest()
    {
        AddTask({.task = QStringLiteral("Pay rent"), .dueDate = DateText(QDate::currentDate())});
        AddTask({.task = QStringLiteral("Later")});
    }

    QStringList Summaries() const
    {
        QStringList summaries;
        for (const auto& [notification, ended] : platform.notifications)
            summaries << notification.summary;
        return summaries;
    }
};

// Midnight has always passed: today's reminder goes out as the window starts.
TEST_F(ReminderWindowTest, SentAtStartAndOpenListsTodaysTasks)
{
    StoreReminderChoice(folders.SettingsFile(), true, QTime(0, 0));
    QStringList summaries;
    bool todaysTasksListed = false;

    RunProgram([&] {
        summaries = Summaries();
        ASSERT_EQ(platform.notifications.size(), 1);
        platform.notifications[0].second(QStringLiteral("open"));
        Settle();
        todaysTasksListed = State().TodaysTasksMode;
    });

    EXPECT_EQ(summaries, QStringList{"1 task due today"});
    EXPECT_TRUE(todaysTasksListed);
}

// Turned on in the preferences for a time already past, it goes out once the window closes.
TEST_F(ReminderWindowTest, TurnedOnInThePreferencesItLooksAtTheNewTime)
{
    QStringList whileOpen;
    QStringList afterwards;
    platform.dialogScripts.push_back([&] {
        auto* window = QApplication::activeModalWidget();
        auto* box = window->findChild<QCheckBox*>("ReminderCheckbox");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        window->findChild<QTimeEdit*>("ReminderTimeField")->setTime(QTime(0, 0));
        whileOpen = Summaries();
        QTest::mouseClick(window->findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    });

    RunProgram([&] {
        EXPECT_TRUE(platform.notifications.isEmpty()) << "off until turned on";
        Find<QAction>("MenuCommand207")->trigger();
        Settle();
        afterwards = Summaries();
    });

    EXPECT_EQ(whileOpen, QStringList());
    EXPECT_EQ(afterwards, QStringList{"1 task due today"});
}

} // namespace
