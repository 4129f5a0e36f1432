#include "tests/app/ProgramFixture.h"

#include "store/DateTexts.h"
#include "tests/store/StoreFixtures.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

QString Day(int fromToday)
{
    return DateText(QDate::currentDate().addDays(fromToday));
}

// The overdue summary, the analytics window, today's view and the shortcut
// help, reached from the main window as a person reaches them.
class ReportsWindowTest : public ProgramWithTasksFixture {
protected:
    void Set(const char* key, int value) const
    {
        QSettings(folders.SettingsFile(), QSettings::IniFormat).setValue(QLatin1String(key), value);
    }

    static QStringList Column(QTableView* table, int column)
    {
        QStringList cells;
        for (int row = 0; table && row < table->model()->rowCount(); ++row)
            cells.append(table->model()->index(row, column).data().toString());
        return cells;
    }
    void Choose(const char* menuItem) const
    {
        Find<QAction>(menuItem)->trigger();
        Settle();
    }
    // Whether the main window takes a person's input now.
    bool MainWindowEnabled() const
    {
        return platform.window->centralWidget()->isEnabled() && platform.window->menuBar()->isEnabled();
    }
};

TEST_F(ReportsWindowTest, TheDueSummaryOpensFromItsMenuItemAndIsSearchedCopiedAndClosed)
{
    AddTask({.task = QStringLiteral("Pay rent"), .dueDate = Day(-2)});
    AddTask({.task = QStringLiteral("Call the bank"), .dueDate = Day(1)});
    AddTask({.task = QStringLiteral("Later"), .dueDate = Day(30)});
    QStringList titles;
    QStringList dueStatuses;
    bool enabledMeanwhile = true;
    int searched = -1;

    platform.dialogScripts = {[&] {
        QDialog* summary = Dialog("DueSummaryWindow");
        auto* table = In<QTableView>(summary, "DueSummaryList");
        titles = Column(table, 0);
        dueStatuses = Column(table, 4);
        enabledMeanwhile = MainWindowEnabled();
        QTest::keyClicks(In<QLineEdit>(summary, "DueSummarySearchField"), "BANK");
        searched = table->selectionModel()->selectedRows().value(0).row();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(0, 0)).center());
        QTest::keyClick(table, Qt::Key_Escape);
        Settle();
    }};

    bool enabledAfter = false;
    bool listFocused = false;
    RunProgram([&] {
        Choose("MenuCommand208");
        enabledAfter = MainWindowEnabled();
        listFocused = QApplication::focusWidget() == Find<QWidget>("TaskList");
    });

    EXPECT_EQ(titles, QStringList({"Pay rent", "Call the bank"}));
    EXPECT_EQ(dueStatuses, QStringList({"2 days overdue", "In 1 day"}));
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_EQ(searched, 1);
    EXPECT_EQ(platform.clipboardTexts, QStringList({"Pay rent"}));
    EXPECT_TRUE(enabledAfter);
    EXPECT_TRUE(listFocused);
    EXPECT_TRUE(platform.sounds.isEmpty()) << "the sound setting is off on a first run";
}

TEST_F(ReportsWindowTest, CtrlEOpensTheDueSummaryEvenWithAnEmptyListWhereTheMenuItemIsDisabled)
{
    bool menuItemEnabled = true;

    RunProgram([&] {
        menuItemEnabled = Find<QAction>("MenuCommand208")->isEnabled();
        PressKeys(Qt::Key_E, Qt::ControlModifier);
    });

    EXPECT_FALSE(menuItemEnabled);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, "No Upcoming or Past-Due Tasks!");
    EXPECT_EQ(platform.messages[0].text, "There are no past-due or soon-to-be-due tasks within the next 7 days.\n");
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Notice);
}

struct StartCase {
    const char* name;
    int showDue;
    int sound;
    bool taskDue;
    bool windowShown;
    bool noticeShown;
    bool soundPlayed;
};

class StartUpDueSummaryTest : public ReportsWindowTest, public ::testing::WithParamInterface<StartCase> { };

TEST_P(StartUpDueSummaryTest, RunsWhenShowDueIsOneWithItsSoundWhenTheWindowOpens)
{
    const StartCase& start = GetParam();
    AddTask({.task = QStringLiteral("Due"), .dueDate = start.taskDue ? Day(0) : Day(40)});
    Set("ShowDue", start.showDue);
    Set("Sound", start.sound);
    bool windowShown = false;
    if (start.windowShown)
        platform.dialogScripts = {[&] {
            windowShown = Dialog("DueSummaryWindow") != nullptr;
            QTest::mouseClick(In<QPushButton>(Dialog("DueSummaryWindow"), "CloseButton"), Qt::LeftButton);
        }};
    bool enabledOnceRunning = false;

    RunProgram([&] { enabledOnceRunning = MainWindowEnabled(); });

    EXPECT_EQ(windowShown, start.windowShown);
    EXPECT_EQ(platform.messages.size(), start.noticeShown ? 1 : 0);
    EXPECT_EQ(platform.sounds.contains(SystemSound::Attention), start.soundPlayed);
    EXPECT_TRUE(enabledOnceRunning);
}

INSTANTIATE_TEST_SUITE_P(Settings, StartUpDueSummaryTest,
                         ::testing::Values(StartCase{"WindowAndSound", 1, 1, true, true, false, true},
                                           StartCase{"WindowWithoutSound", 1, 0, true, true, false, false},
                                           StartCase{"NoticeWithoutSound", 1, 1, false, false, true, false},
                                           StartCase{"OffAtZero", 0, 1, true, false, false, false},
                                           StartCase{"OffAtTwo", 2, 1, true, false, false, false}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(ReportsWindowTest, AnalyticsOpensFromCtrlIAndItsMenuItemAndExportsTheTabInFront)
{
    AddTask({.task = QStringLiteral("Done one"),
             .status = QStringLiteral("Completed"),
             .creationDate = QStringLiteral("2025-03-01 09:00:00"),
             .completionDate = QStringLiteral("2025-03-01 10:30:00")});
    AddTask({.task = QStringLiteral("Open one")});
    const QString exported = folders.Root() + QStringLiteral("/analytics.csv");
    platform.fileAnswers = {exported};
    QStringList projectTab;
    QString summaryLine;
    bool enabledMeanwhile = true;
    platform.dialogScripts = {
        [&] {
            QDialog* analytics = Dialog("AnalyticsWindow");
            enabledMeanwhile = MainWindowEnabled();
            summaryLine = In<QLabel>(analytics, "AnalyticsSummaryLabel")->text();
            In<QTabWidget>(analytics, "AnalyticsTabs")->setCurrentIndex(1);
            projectTab = Column(In<QTableView>(analytics, "ProjectBreakdownList"), 2);
            QTest::mouseClick(In<QPushButton>(analytics, "ExportButton"), Qt::LeftButton);
            QTest::mouseClick(In<QPushButton>(analytics, "CloseButton"), Qt::LeftButton);
        },
        [&] { QTest::keyClick(Dialog("AnalyticsWindow"), Qt::Key_Escape); },
    };
    bool enabledAfter = false;

    RunProgram([&] {
        PressKeys(Qt::Key_I, Qt::ControlModifier);
        Choose("MenuCommand206");
        enabledAfter = MainWindowEnabled();
    });

    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(enabledAfter);
    EXPECT_EQ(summaryLine, "You have a total of 2 Tasks and 1 Projects");
    EXPECT_EQ(projectTab, QStringList({"50.0%"}));
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              "\"Project\",\"Count\",\"Percent\",\"Avg Completion\"\n"
              "\"Default Project\",\"1\",\"50.0%\",\"1.5 hour(s)\"\n");
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, "Export Complete!");
}

TEST_F(ReportsWindowTest, CtrlIWithAnEmptyListDoesNothing)
{
    RunProgram([&] { PressKeys(Qt::Key_I, Qt::ControlModifier); });

    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(ReportsWindowTest, WhileAReportIsOpenTheMainWindowsCommandsDoNotReachTheProgram)
{
    AddTask({.task = QStringLiteral("Due"), .dueDate = Day(0)});
    platform.dialogScripts = {[&] {
        QDialog* summary = Dialog("DueSummaryWindow");
        // The other report, the project manager and a new task, tried on the main window.
        QTest::keyClick(platform.window.data(), Qt::Key_I, Qt::ControlModifier);
        QTest::keyClick(platform.window.data(), Qt::Key_M, Qt::ControlModifier);
        QTest::keyClick(platform.window.data(), Qt::Key_N, Qt::ControlModifier);
        Find<QAction>("MenuCommand206")->trigger();
        Settle();
        EXPECT_EQ(QApplication::activeModalWidget(), summary);
        QTest::keyClick(summary, Qt::Key_Escape);
    }};

    RunProgram([&] { PressKeys(Qt::Key_E, Qt::ControlModifier); });

    EXPECT_EQ(FirstColumn(folders.DatabaseFile(), "SELECT task FROM tasks"), QStringList({"Due"}));
}

TEST_F(ReportsWindowTest, TodaysToggleShowsTodaysWorkSelectsItsFirstRowAndASaveReleasesIt)
{
    AddTask({.task = QStringLiteral("Old chore"), .priority = QStringLiteral("Critical")});
    AddTask({.task = QStringLiteral("Fresh"),
             .priority = QStringLiteral("Low"),
             .creationDate = DateTimeText(QDateTime::currentDateTime())});
    AddTask({.task = QStringLiteral("New Task 7"), .priority = QStringLiteral("High")});
    QStringList todaysRows;
    QString todaysCount;
    QString editorTitle;
    QStringList afterSecondClick;
    bool releasedBySave = false;
    QStringList afterSave;

    RunProgram([&] {
        Click("TodaysTasksToggle");
        todaysRows = Rows();
        todaysCount = Find<QLabel>("TaskCountLabel")->text();
        editorTitle = Title();
        Click("TodaysTasksToggle");
        afterSecondClick = Rows();
        Click("TodaysTasksToggle");
        ClickSave();
        releasedBySave = !Find<QAbstractButton>("TodaysTasksToggle")->isChecked() && !State().TodaysTasksMode;
        afterSave = Rows();
    });

    EXPECT_EQ(todaysRows,
              QStringList({QStringLiteral(u"\u2757\uFE0F New Task 7"), QStringLiteral(u"\U0001F539 Fresh")}));
    EXPECT_EQ(todaysCount, "2 Tasks found");
    EXPECT_EQ(editorTitle, "New Task 7");
    EXPECT_EQ(afterSecondClick.size(), 3);
    EXPECT_EQ(afterSecondClick.first(), QStringLiteral(u"\u203C\uFE0F Old chore"));
    EXPECT_TRUE(releasedBySave);
    EXPECT_EQ(afterSave.size(), 3);
}

// A search typed just before the toggle is still being read when today's
// view fills the list; what it finds must not replace today's rows.
TEST_F(ReportsWindowTest, TodaysViewKeepsItsRowsWhenASearchTypedBeforeItArrives)
{
    AddTask({.task = QStringLiteral("Old chore")});
    AddTask({.task = QStringLiteral("Fresh"), .creationDate = DateTimeText(QDateTime::currentDateTime())});
    QStringList shown;

    RunProgram([&] {
        QTest::keyClicks(Find<QLineEdit>("SearchField"), QStringLiteral("chore"));
        Click("TodaysTasksToggle");
        Settle();
        shown = Rows();
    });

    EXPECT_EQ(shown, QStringList({QStringLiteral("\U0001F53A Fresh")}));
}

TEST_F(ReportsWindowTest, TheHelpButtonOpensAndClosesTheShortcutListAndAnotherTaskClosesIt)
{
    AddTask({.task = QStringLiteral("One")});
    AddTask({.task = QStringLiteral("Two")});
    bool shownAfterFirst = false;
    QString text;
    bool shownAfterSecond = true;
    bool shownAfterSelecting = true;

    RunProgram([&] {
        Click("ShortcutHelpButton");
        auto* panel = Find<QWidget>("ShortcutHelpPanel");
        shownAfterFirst = panel && panel->isVisible();
        text = panel ? panel->findChild<QLabel*>(QStringLiteral("ShortcutHelpText"))->text() : QString();
        Click("ShortcutHelpButton");
        shownAfterSecond = panel && panel->isVisible();
        Click("ShortcutHelpButton");
        SelectRow(1);
        shownAfterSelecting = panel && panel->isVisible();
    });

    EXPECT_TRUE(shownAfterFirst);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Tandrel Keyboard Shortcuts:\n\nCtrl+Z - Undo the last change\n")))
        << text.toStdString();
    EXPECT_FALSE(shownAfterSecond);
    EXPECT_FALSE(shownAfterSelecting);
}

} // namespace
