/*
 * Checks the analytics report: first the CSV text builder on its own, then the report window run
 * through a scripted desktop against a fresh task database. The fixture builds the database in
 * SetUp. Show queues the person's actions, runs ShowAnalytics and then checks that every queued
 * action and file-dialog answer was used. Each test reads back what the scripted desktop recorded:
 * tab rows, summary text, messages, file dialogs and the ordered log of window steps.
 */
#include "reports/Analytics.h"
#include "reports/AnalyticsCsv.h"

#include "state/ApplicationState.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedWindows.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Four cells for the empty-report row, so the three-column status tab can show that a spare cell
// is dropped.
const QStringList Placeholder = {"No completed tasks found", "-", "-", "-"};

TEST(AnalyticsCsvTextTest, QuotesEveryTitleAndCellAndEndsEachLineWithALineFeed)
{
    // The first title holds both a quote and a comma, so each quote is doubled and the whole cell
    // is quoted. The empty title still gives a quoted empty cell.
    const AnalyticsRows rows = {{"Say \"hi\", then go", "3", "1"}, {"", "0", "0"}};

    EXPECT_EQ(AnalyticsCsvText(rows, QStringLiteral("Project,Active Tasks,Completed Tasks"), 3),
              "\"Project\",\"Active Tasks\",\"Completed Tasks\"\n"
              "\"Say \"\"hi\"\", then go\",\"3\",\"1\"\n"
              "\"\",\"0\",\"0\"\n");
}

TEST(AnalyticsCsvTextTest, TakesAsManyCellsAsTheColumnCount)
{
    // With a column count of 3, only the first three of the placeholder's four cells are written.
    EXPECT_EQ(AnalyticsCsvText({Placeholder}, QStringLiteral("Project,Active Tasks,Completed Tasks"), 3),
              "\"Project\",\"Active Tasks\",\"Completed Tasks\"\n"
              "\"No completed tasks found\",\"-\",\"-\"\n");
    EXPECT_EQ(AnalyticsCsvText({{"High", "2", "12.5%", "1.5 hour(s)"}},
                               QStringLiteral("Priority,Count,Percent,Avg "
                                              "Completion"),
                               4),
              "\"Priority\",\"Count\",\"Percent\",\"Avg Completion\"\n"
              "\"High\",\"2\",\"12.5%\",\"1.5 hour(s)\"\n");
    // With no rows, only the header line is written.
    EXPECT_EQ(AnalyticsCsvText({}, QStringLiteral("Project,Count,Percent,Avg Completion"), 4),
              "\"Project\",\"Count\",\"Percent\",\"Avg Completion\"\n");
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database must exist before the window reads it, and tests insert their fixtures into
        // the same path.
        MakeTaskDatabase(path);
        state.DatabasePath = path;
    }

    // Some tests change the default locale, and restoring the one captured at construction keeps
    // that change out of later tests.
    void TearDown() override { QLocale::setDefault(previousLocale); }

    void Show(const std::vector<PersonAction>& actions)
    {
        // The scripted desktop works through these actions in order while ShowAnalytics runs.
        desktop.person.assign(actions.begin(), actions.end());
        ShowAnalytics(context);
        // A leftover action or dialog answer means the run ended before it was reached.
        EXPECT_TRUE(desktop.person.empty()) << desktop.person.size() << " actions were never taken";
        EXPECT_TRUE(desktop.fileAnswers.empty()) << "a save dialog was never shown";
    }

    static PersonAction Close()
    {
        return OnAnalytics([](ScriptedAnalytics& analytics) { analytics.events.CloseClicked(); });
    }

    static PersonAction ExportTab(AnalyticsTab tab)
    {
        // The tab is set before the click, so the export takes whichever tab is in front.
        return OnAnalytics([tab](ScriptedAnalytics& analytics) {
            analytics.currentTab = tab;
            analytics.events.ExportClicked();
        });
    }

    QString ExportPath(const char* name) const { return folders.Root() + QLatin1Char('/') + QLatin1String(name); }

    static QString FileText(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(file.readAll());
    }

    // Captured when the fixture is built, before any test changes the default.
    const QLocale previousLocale;
    UserFolders folders;
    // Initialised from folders, so it must stay declared after it.
    QString path = folders.DatabaseFile();
    ApplicationState state;
    ScriptedPlatform desktop{TestWindows::Windowless};
    // Holds references to state and desktop, which are declared above and so are built first.
    MainWindowContext context{state, desktop.mainWindow, desktop};
};

TEST_F(AnalyticsTest, FillsTheThreeTabsAndTheSummaryLineThenWaitsForClose)
{
    // German writes decimals with a comma, so the expected 12.5% shows that the percentages do not
    // follow the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TaskFixture completed;
    completed.status = QStringLiteral("Completed");
    completed.priority = QStringLiteral("High");
    completed.creationDate = QStringLiteral("2025-03-01 09:00:00");
    completed.completionDate = QStringLiteral("2025-03-01 10:30:00");
    InsertTask(path, completed);
    // Seven default tasks beside the completed one make 8 in all. So 1 completed gives 12.5%, and
    // 09:00 to 10:30 gives 1.5 hours.
    for (int i = 0; i < 7; ++i)
        InsertTask(path, TaskFixture{});
    // The summary counts these lists, not the database: 3 task rows give 3 Tasks, and 3 selector
    // entries give 2 Projects.
    state.TaskRowIds = {1, 2, 3};
    state.ProjectSelectorIds = {0, 1, 5};

    Show({OnAnalytics([&](ScriptedAnalytics& analytics) {
              EXPECT_EQ(analytics.tabs[0], AnalyticsRows({{"Default Project", "7", "1"}}));
              EXPECT_EQ(analytics.tabs[1], AnalyticsRows({{"Default Project", "1", "12.5%", "1.5 hour(s)"}}));
              EXPECT_EQ(analytics.tabs[2], AnalyticsRows({{"High", "1", "12.5%", "1.5 hour(s)"}}));
              EXPECT_EQ(analytics.summaryText, "You have a total of 3 Tasks and 2 Projects");
          }),
          Close()});

    // The window is brought to front first. After it closes, the main window is activated and its
    // task list focused.
    EXPECT_EQ(desktop.log,
              QStringList({"brought to front", "analytics made", "analytics runs", "analytics closed",
                           "main window activated", "task list focused"}));
}

TEST_F(AnalyticsTest, TheSummaryLineStaysPluralForEveryCount)
{
    // Only the second count drops by one: (1, 2) gives 1 Projects, (0, 1) gives 0, and 49 gives
    // 48.
    EXPECT_EQ(AnalyticsSummaryText(1, 2), "You have a total of 1 Tasks and 1 Projects");
    EXPECT_EQ(AnalyticsSummaryText(0, 1), "You have a total of 0 Tasks and 0 Projects");
    EXPECT_EQ(AnalyticsSummaryText(49152, 49), "You have a total of 49152 Tasks and 48 Projects");
}

TEST_F(AnalyticsTest, ADatabaseThatCannotBeOpenedLeavesTheTabsEmpty)
{
    // A path in the data folder where no file exists.
    state.DatabasePath = folders.DataFolder() + QStringLiteral("/missing.db");

    Show({OnAnalytics([](ScriptedAnalytics& analytics) {
              // Each tab holds an optional, and none gets a value when the database cannot be
              // opened.
              for (const auto& tab : analytics.tabs)
                  EXPECT_FALSE(tab.has_value());
          }),
          Close()});
}

TEST_F(AnalyticsTest, ExportsTheTabInFrontWithItsHeaderAndColumns)
{
    // A second project whose name holds quotes, so the status export shows them doubled.
    InsertProject(path, QStringLiteral("Say \"hi\""));
    const struct {
        AnalyticsTab tab;
        const char* file;
        const char* text;
    } cases[] = {
        {AnalyticsTab::StatusBreakdown, "status.csv",
         "\"Project\",\"Active Tasks\",\"Completed Tasks\"\n"
         "\"Default Project\",\"0\",\"0\"\n"
         "\"Say \"\"hi\"\"\",\"0\",\"0\"\n"},
        {AnalyticsTab::ProjectBreakdown, "project.csv",
         "\"Project\",\"Count\",\"Percent\",\"Avg Completion\"\n"
         "\"No completed tasks found\",\"-\",\"-\",\"-\"\n"},
        {AnalyticsTab::PriorityBreakdown, "priority.csv",
         "\"Priority\",\"Count\",\"Percent\",\"Avg Completion\"\n"
         "\"No completed tasks found\",\"-\",\"-\",\"-\"\n"},
    };
    // One save answer is queued per export, in the same order as the export actions, so each
    // export writes its own file.
    std::vector<PersonAction> actions;
    for (const auto& export_ : cases) {
        desktop.fileAnswers.push_back(ExportPath(export_.file));
        actions.push_back(ExportTab(export_.tab));
    }
    actions.push_back(Close());

    Show(actions);

    // One notice per export, checked before the loop indexes into the messages.
    ASSERT_EQ(desktop.messages.size(), 3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].file);
        EXPECT_EQ(FileText(ExportPath(cases[i].file)), cases[i].text);
        EXPECT_EQ(desktop.messages[i].title, "Export Complete!");
        EXPECT_EQ(desktop.messages[i].kind, MessageKind::Notice);
        EXPECT_EQ(desktop.messages[i].text, "CSV was successfully exported to:\n" + ExportPath(cases[i].file) + "\n");
        ASSERT_LT(i, std::size_t(desktop.fileDialogs.size()));
        EXPECT_EQ(desktop.fileDialogs[i].title, "Export Analytics to CSV");
        // The default name is the fixed prefix, eight digits, an underscore, six digits and .csv.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Tandrel_Analytics_\\d{8}_\\d{6}\\.csv$"))
                        .match(desktop.fileDialogs[i].defaultName)
                        .hasMatch())
            << desktop.fileDialogs[i].defaultName.toStdString();
        EXPECT_EQ(desktop.fileDialogs[i].filter, "CSV Files|*.csv|All Files|*.*");
    }
    // After each export the window is in front again, and stays open.
    EXPECT_EQ(desktop.log.count(QStringLiteral("analytics activated")), 3);
    // Exporting does not close the window; only the final Close does.
    EXPECT_EQ(desktop.log.count(QStringLiteral("analytics closed")), 1);
}

TEST_F(AnalyticsTest, ExportReplacesAFileOfTheSameNameWhole)
{
    const QString target = ExportPath("analytics.csv");
    // 5000 bytes, far longer than the new text, so any old tail left in the file would show in the
    // read-back.
    WriteFileBytes(target, QByteArray(5000, 'x'));
    desktop.fileAnswers = {target};

    Show({ExportTab(AnalyticsTab::StatusBreakdown), Close()});

    EXPECT_EQ(FileText(target), "\"Project\",\"Active Tasks\",\"Completed Tasks\"\n\"Default Project\",\"0\",\"0\"\n");
    EXPECT_EQ(QDir(folders.Root()).entryList(QDir::Files), QStringList({"analytics.csv"}))
        << "no temporary file is left behind";
}

TEST_F(AnalyticsTest, ACancelledExportDoesNothing)
{
    // An empty path as the dialog's answer is taken as cancelling the save.
    desktop.fileAnswers = {QString()};

    Show({ExportTab(AnalyticsTab::ProjectBreakdown), Close()});

    // No notice or error is shown, yet the dialog still appeared once.
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_EQ(desktop.fileDialogs.size(), 1);
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsReportedAndNotCalledExported)
{
    // The folder does not exist, so the file cannot be created.
    const QString target = folders.Root() + QStringLiteral("/no such folder/analytics.csv");
    desktop.fileAnswers = {target};

    Show({ExportTab(AnalyticsTab::StatusBreakdown), Close()});

    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.messages[0].title, "Error!");
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(desktop.messages[0].text, "Could not create file: " + target + "\n");
    // The failed export must leave no file behind.
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
