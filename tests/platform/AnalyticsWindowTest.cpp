/*
 * Tests AnalyticsWindow through a fixture that builds it over a shown main window, with an event
 * recorder and a PersonAtTheDialog. Open hands an optional action to that PersonAtTheDialog and
 * then calls Run, so the action runs while the window is up. The tests find controls by object
 * name. They check the layout, table columns, shown rows, the tab in front and the events each
 * click or key reports. The window stays shown after Open returns, and each test that opens it
 * ends with Close.
 */
#include "tests/platform/DescribedControls.h"
#include "tests/platform/DialogControls.h"
#include "tests/platform/PersonAtTheDialog.h"
#include "tests/support/QtPrinting.h"
#include "platform/desktop/AnalyticsWindow.h"
#include "platform/desktop/SymbolIcons.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace tandrel;
using tandrel::test::ExpectControls;
using tandrel::test::FindControl;
using tandrel::test::PersonAtTheDialog;
using tandrel::test::TitleBarButtons;

namespace {

// Appends the name of each event as it arrives, so a test can compare the whole sequence, repeats
// included.
struct AnalyticsEventLog : AnalyticsEvents {
    QStringList log;

    void ExportClicked() override { log << QStringLiteral("ExportClicked"); }
    void CloseClicked() override { log << QStringLiteral("CloseClicked"); }
};

// Gives each column as its header title, a space and its width in pixels, e.g. "Percent 80".
QStringList Headers(const QTableView* table)
{
    QStringList headers;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        headers.append(table->model()->headerData(column, Qt::Horizontal).toString() + QLatin1Char(' ')
                       + QString::number(table->horizontalHeader()->sectionSize(column)));
    return headers;
}

class AnalyticsWindowTest : public ::testing::Test {
protected:
    AnalyticsWindowTest()
    {
        // A central widget is set so the tests can see the main window disabled while the
        // analytics window runs.
        mainWindow.setCentralWidget(new QWidget);
        mainWindow.show();
    }

    // A null action opens the window with nothing done while it is up.
    void Open(std::function<void(QDialog&)> person = nullptr)
    {
        loop.person = std::move(person);
        analytics.Run();
    }

    QTabWidget* Tabs() { return FindControl<QTabWidget>(analytics, "AnalyticsTabs"); }
    QTableView* Table(const char* name) { return FindControl<QTableView>(analytics, name); }

    QMainWindow mainWindow;
    AnalyticsEventLog events;
    PersonAtTheDialog loop;
    // Declared last, the window is built after the main window, recorder and person it is given,
    // and is destroyed before them.
    AnalyticsWindow analytics{&mainWindow, events, loop};
};

TEST_F(AnalyticsWindowTest, IsAFixedModalWindowWithThreeTabsOverTheDisabledMainWindow)
{
    bool mainWindowEnabled = true;
    // The state is read inside the action because the main window is enabled again by the time
    // Open returns.
    Open([&](QDialog&) { mainWindowEnabled = mainWindow.centralWidget()->isEnabled(); });

    EXPECT_EQ(analytics.windowTitle(), "Tandrel Analytics");
    EXPECT_EQ(analytics.size(), QSize(600, 450));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(analytics.minimumSize(), analytics.maximumSize());
    EXPECT_EQ(TitleBarButtons(analytics), QStringList());
    EXPECT_EQ(analytics.parentWidget(), &mainWindow);
    EXPECT_FALSE(mainWindowEnabled);
    EXPECT_TRUE(mainWindow.centralWidget()->isEnabled());
    ExpectControls(analytics,
                   {{"AnalyticsTabs", "", {10, 10, 580, 386}},
                    {"AnalyticsSummaryLabel", "", {40, 410, 325, 25}},
                    {"ExportButton", "Export", {370, 410, 100, 25}},
                    {"CloseButton", "Close", {490, 410, 90, 25}}});
    EXPECT_TRUE(FindControl<QPushButton>(analytics, "CloseButton")->isDefault());
    EXPECT_FALSE(FindControl<QPushButton>(analytics, "ExportButton")->icon().isNull());
    const QLabel* summary = FindControl<QLabel>(analytics, "AnalyticsSummaryLabel");
    EXPECT_EQ(summary->font().pixelSize(), 12);
    // The summary label must fit the longest line it is expected to show, for 49152 tasks and 48
    // projects, at its 12 pixel font.
    EXPECT_LE(
        summary->fontMetrics().horizontalAdvance(QStringLiteral("You have a total of 49152 Tasks and 48 Projects")),
        summary->width())
        << "the line of the largest database is cut off";

    QTabWidget* tabs = Tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Status Breakdown");
    EXPECT_EQ(tabs->tabText(1), "Project Breakdown");
    EXPECT_EQ(tabs->tabText(2), "Priority Breakdown");
    const struct {
        const char* table;
        QStringList headers;
    } tables[] = {
        {"StatusBreakdownList", {"Active Tasks 120", "Completed Tasks 120"}},
        {"ProjectBreakdownList", {"Completed Tasks 120", "Percent 80", "Avg Completion 100"}},
        {"PriorityBreakdownList", {"Completed Count 120", "Percent 80", "Avg Completion 100"}},
    };
    // The first column is checked only by the start of its title, not by its width.
    const char* firstColumns[] = {"Project", "Project", "Task Priority"};
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tables[tab].table);
        // Each tab is made current before its table is read, so the table measured is the one in
        // front.
        tabs->setCurrentIndex(tab);
        QTableView* table = Table(tables[tab].table);
        // The geometry is relative to the tab page that holds the table.
        EXPECT_EQ(table->geometry(), QRect(20, 10, 520, 312));
        EXPECT_EQ(Headers(table).mid(1), tables[tab].headers);
        EXPECT_TRUE(Headers(table).first().startsWith(QLatin1String(firstColumns[tab])));
        EXPECT_EQ(table->selectionMode(), QAbstractItemView::NoSelection);
        EXPECT_TRUE(table->alternatingRowColors());
        EXPECT_EQ(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
    analytics.Close();
}

TEST_F(AnalyticsWindowTest, ShowsEachTabsRowsAndTheSummaryLine)
{
    // Rows are set before the window opens; the project tab gets none and must show an empty
    // table.
    analytics.SetRows(AnalyticsTab::StatusBreakdown, {{"Default Project", "3", "1"}, {"Home", "0", "0"}});
    analytics.SetRows(AnalyticsTab::PriorityBreakdown, {{"No completed tasks found", "-", "-", "-"}});
    analytics.SetSummaryText(QStringLiteral("You have a total of 4 Tasks and 2 Projects"));
    Open();

    const QAbstractItemModel* status = Table("StatusBreakdownList")->model();
    ASSERT_EQ(status->rowCount(), 2);
    EXPECT_EQ(status->index(1, 0).data().toString(), "Home");
    EXPECT_EQ(status->index(0, 2).data().toString(), "1");
    EXPECT_EQ(Table("ProjectBreakdownList")->model()->rowCount(), 0);
    const QAbstractItemModel* priority = Table("PriorityBreakdownList")->model();
    ASSERT_EQ(priority->rowCount(), 1);
    EXPECT_EQ(priority->index(0, 3).data().toString(), "-");
    EXPECT_EQ(FindControl<QLabel>(analytics, "AnalyticsSummaryLabel")->text(),
              "You have a total of 4 Tasks and 2 Projects");
    // Rows are 36 pixels high.
    EXPECT_EQ(Table("StatusBreakdownList")->rowHeight(0), 36);
    analytics.Close();
}

TEST_F(AnalyticsWindowTest, TellsTheTabInFrontAndReportsExportAndEveryWayOfClosing)
{
    QList<AnalyticsTab> tabsInFront;
    Open([&](QDialog&) {
        // Tabs 2, 0 and 1 are put in front in turn, so CurrentTab must answer Priority, Status and
        // Project.
        for (int tab : {2, 0, 1}) {
            Tabs()->setCurrentIndex(tab);
            tabsInFront.append(analytics.CurrentTab());
        }
        QTest::mouseClick(FindControl<QPushButton>(analytics, "ExportButton"), Qt::LeftButton);
        // The Close button, Escape, Return and closing the window each report CloseClicked, four
        // in all after the single ExportClicked.
        QTest::mouseClick(FindControl<QPushButton>(analytics, "CloseButton"), Qt::LeftButton);
        QTest::keyClick(Tabs(), Qt::Key_Escape);
        QTest::keyClick(Tabs(), Qt::Key_Return);
        analytics.close();
    });

    EXPECT_EQ(tabsInFront,
              QList<AnalyticsTab>(
                  {AnalyticsTab::PriorityBreakdown, AnalyticsTab::StatusBreakdown, AnalyticsTab::ProjectBreakdown}));
    EXPECT_EQ(events.log,
              QStringList({"ExportClicked", "CloseClicked", "CloseClicked", "CloseClicked", "CloseClicked"}));
    EXPECT_TRUE(analytics.isVisible()) << "only the program closes the window";
    analytics.Close();
}

// A screen reader names every control the keyboard reaches, and the mouse finds a tooltip on each.
TEST_F(AnalyticsWindowTest, EveryControlHasANameAndATooltip)
{
    // An empty list means every control the keyboard reaches has both a name and a tooltip.
    EXPECT_EQ(test::UndescribedControls(&analytics), QStringList());
}

} // namespace
