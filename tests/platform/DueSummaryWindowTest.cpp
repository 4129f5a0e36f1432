/*
 * Exercises the overdue and upcoming summary dialog as a person meets it. The fixture parents a
 * DueSummaryWindow to a shown main window and gives it an event recorder, the search fields and a
 * PersonAtTheDialog. Open() stores an optional callback and runs the dialog, and the callback acts
 * while the dialog is modal. Every report the dialog makes through DueSummaryEvents becomes one
 * line of SummaryEventLog, so a test compares the whole sequence of reports at once. Program calls
 * such as SetRows, SelectRow and Close are checked to report nothing. Clicks, keys and search
 * edits are checked to report once each.
 */
#include "tests/platform/DescribedControls.h"
#include "tests/platform/ClearButton.h"
#include "tests/platform/DialogControls.h"
#include "tests/platform/PersonAtTheDialog.h"
#include "tests/support/QtPrinting.h"
#include "platform/desktop/DueSummaryWindow.h"
#include "platform/desktop/SearchFields.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace tandrel;
using tandrel::test::ExpectControls;
using tandrel::test::FindControl;
using tandrel::test::PersonAtTheDialog;
using tandrel::test::TitleBarButtons;

namespace {

// Keeps each report as one line, in the order received. A search report appends the new text after
// a space, so clearing the search shows as "SearchTextChanged " with a trailing space.
struct SummaryEventLog : DueSummaryEvents {
    QStringList log;

    void SearchTextChanged(const QString& text) override { log << QStringLiteral("SearchTextChanged ") + text; }
    void RowClicked() override { log << QStringLiteral("RowClicked"); }
    void CloseClicked() override { log << QStringLiteral("CloseClicked"); }
};

// Even rows carry a red foreground and odd rows carry none, because row % 2 is nonzero only for
// odd rows. For example, SomeRows(2) gives "Task 0" in red and "Task 1" uncoloured.
QList<ReportRow> SomeRows(int count)
{
    QList<ReportRow> rows;
    for (int row = 0; row < count; ++row)
        rows.append({{QStringLiteral("Task %1").arg(row), QStringLiteral("Default Project"),
                      QStringLiteral("2025-06-14"), QStringLiteral("Active"), QStringLiteral("1 day overdue")},
                     row % 2 ? std::nullopt : std::optional<Rgb>(Rgb{255, 0, 0})});
    return rows;
}

// summary is declared last because it takes the main window, events, search fields and loop by
// reference. Members are built in declaration order and destroyed in reverse, so those four
// outlive it.
class DueSummaryWindowTest : public ::testing::Test {
protected:
    DueSummaryWindowTest()
    {
        // The central widget and the File menu give the modal test two parts of the main window
        // whose enabled state it can read.
        mainWindow.setCentralWidget(new QWidget);
        mainWindow.menuBar()->addMenu(QStringLiteral("File"));
        mainWindow.show();
    }

    // The callback is stored in the loop before Run() so that it is in place when the dialog
    // starts.
    void Open(std::function<void(QDialog&)> person = nullptr)
    {
        loop.person = std::move(person);
        summary.Run();
    }

    QTableView* Table() { return FindControl<QTableView>(summary, "DueSummaryList"); }
    QLineEdit* Search() { return FindControl<QLineEdit>(summary, "DueSummarySearchField"); }

    // Clicks the centre of the row's column 1 cell.
    void ClickRow(int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTableView* table = Table();
        // Sends the click to the viewport, which is the widget in an item view that receives mouse
        // events.
        QTest::mouseClick(table->viewport(), button, {}, table->visualRect(table->model()->index(row, 1)).center());
    }

    QMainWindow mainWindow;
    SummaryEventLog events;
    SearchFields searchFields;
    PersonAtTheDialog loop;
    DueSummaryWindow summary{&mainWindow, events, searchFields, loop};
};

TEST_F(DueSummaryWindowTest, IsAFixedModalWindowOverTheDisabledMainWindow)
{
    // Defaults are the opposite of the expected values, so a callback that never ran fails every
    // check.
    bool mainWindowEnabled = true;
    bool menusEnabled = true;
    bool summaryEnabled = false;
    QWidget* focused = nullptr;

    // The states are captured inside the callback because once Run() returns the main window takes
    // input again and the dialog state has changed.
    Open([&](QDialog&) {
        mainWindowEnabled = mainWindow.centralWidget()->isEnabled();
        menusEnabled = mainWindow.menuBar()->isEnabled();
        summaryEnabled = summary.isEnabled() && Table()->isEnabled();
        focused = QApplication::focusWidget();
    });

    EXPECT_EQ(summary.windowTitle(), "Overdue / Upcoming Tasks Summary");
    EXPECT_EQ(summary.size(), QSize(800, 460));
    // Equal minimum and maximum sizes leave nothing to drag.
    EXPECT_EQ(summary.minimumSize(), summary.maximumSize()) << "the window cannot be resized";
    // An empty list means the window asks for no close, minimise or maximise button.
    EXPECT_EQ(TitleBarButtons(summary), QStringList());
    EXPECT_EQ(summary.parentWidget(), &mainWindow);
    EXPECT_FALSE(mainWindowEnabled);
    EXPECT_FALSE(menusEnabled);
    EXPECT_TRUE(summaryEnabled);
    EXPECT_EQ(focused, Table()) << "the list has the keyboard focus";
    // Run has returned: the main window takes input again.
    EXPECT_TRUE(mainWindow.centralWidget()->isEnabled());
    EXPECT_TRUE(mainWindow.menuBar()->isEnabled());
    // Close() hides the dialog but is a program call, so the log must stay empty.
    summary.Close();
    EXPECT_FALSE(summary.isVisible());
    EXPECT_EQ(events.log, QStringList());
}

TEST_F(DueSummaryWindowTest, ShowsItsControlsAndColumnsWhereTheyBelong)
{
    summary.SetRows(SomeRows(3));
    Open();

    // The frames are in dialog coordinates. The search field and the list carry no caption, so ""
    // is the expected text.
    ExpectControls(summary,
                   {
                       {"DueSummarySearchField", "", {20, 10, 240, 24}},
                       {"DueSummaryList", "", {10, 44, 780, 356}},
                       {"CopyHintLabel", "Click a row to copy its name to the Clipboard", {30, 424, 360, 24}},
                       {"CloseButton", "Close", {680, 420, 100, 25}},
                   });
    EXPECT_TRUE(FindControl<QPushButton>(summary, "CloseButton")->isDefault());
    QTableView* table = Table();
    QStringList headers;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        headers.append(table->model()->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headers, QStringList({"Task", "Project", "Due Date", "Task Status", "Due Status"}));
    // The four fixed columns together take 160 + 90 + 90 + 130 = 470 pixels.
    const QHeaderView* header = table->horizontalHeader();
    EXPECT_EQ(header->sectionSize(1), 160);
    EXPECT_EQ(header->sectionSize(2), 90);
    EXPECT_EQ(header->sectionSize(3), 90);
    EXPECT_EQ(header->sectionSize(4), 130);
    // Every column stays in sight without scrolling sideways.
    EXPECT_EQ(header->length(), table->viewport()->width());
    EXPECT_GT(header->sectionSize(0), 200);
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    EXPECT_EQ(table->rowHeight(0), 36);
    EXPECT_TRUE(table->alternatingRowColors());
}

TEST_F(DueSummaryWindowTest, ShowsEachRowsCellsInItsOwnColour)
{
    summary.SetRows(SomeRows(2));
    Open();

    const QAbstractItemModel* model = Table()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toString(), "Task 0");
    EXPECT_EQ(model->index(0, 4).data().toString(), "1 day overdue");
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(column);
        // Row 0 is coloured in all five columns. Row 1 has no ForegroundRole value at all, so it
        // falls back to the view's default colour.
        EXPECT_EQ(model->index(0, column).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        EXPECT_FALSE(model->index(1, column).data(Qt::ForegroundRole).isValid());
    }
}

TEST_F(DueSummaryWindowTest, ReportsSearchEditsClicksAndEveryWayOfClosing)
{
    summary.SetRows(SomeRows(3));
    // Starts at -2 so that neither a real row nor -1 for no selection could pass by accident.
    int selectedAtClick = -2;

    Open([&](QDialog&) {
        // Two keystrokes give two reports, "t" and then "ta". The clear button then reports the
        // empty text.
        QTest::keyClicks(Search(), "ta");
        EXPECT_TRUE(test::ClickClearButton(Search()));
        ClickRow(1);
        // The row is already selected when the left click's report is made.
        selectedAtClick = summary.SelectedRow();
        // A right click reports RowClicked as well, which is why the log holds two of them.
        ClickRow(2, Qt::RightButton);
        // At y = 300 the click falls below the three 36-pixel rows, into empty viewport, and adds
        // nothing to the log.
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {}, QPoint(40, 300));
        // Four close requests follow: the Close button, Escape in the list, Return in the search
        // field and the window's own close(). Each one reports CloseClicked.
        QTest::mouseClick(FindControl<QPushButton>(summary, "CloseButton"), Qt::LeftButton);
        QTest::keyClick(Table(), Qt::Key_Escape);
        QTest::keyClick(Search(), Qt::Key_Return);
        summary.close();
    });

    EXPECT_EQ(selectedAtClick, 1);
    EXPECT_EQ(events.log,
              QStringList({"SearchTextChanged t", "SearchTextChanged ta", "SearchTextChanged ", "RowClicked",
                           "RowClicked", "CloseClicked", "CloseClicked", "CloseClicked", "CloseClicked"}));
    // None of the four close ways hides the dialog itself. Only the program's Close() does.
    EXPECT_TRUE(summary.isVisible()) << "only the program closes the window";
}

TEST_F(DueSummaryWindowTest, TheProgramSelectsARowAndScrollsToItWithoutAReport)
{
    summary.SetRows(SomeRows(200));
    // With 36-pixel rows, row 150 starts about 5400 pixels down, far outside the 356-pixel list.
    // Selecting it must therefore scroll.
    Open();
    EXPECT_EQ(summary.SelectedRow(), -1);

    summary.SelectRow(150);

    EXPECT_EQ(summary.SelectedRow(), 150);
    QTableView* table = Table();
    EXPECT_TRUE(table->viewport()->rect().intersects(table->visualRect(table->model()->index(150, 0))));
    // Replacing the rows drops the selection, again without a report.
    summary.SetRows(SomeRows(2));
    EXPECT_EQ(summary.SelectedRow(), -1);
    EXPECT_EQ(events.log, QStringList());
}

TEST_F(DueSummaryWindowTest, TabMovesFromTheListToCloseAndTheSearchField)
{
    summary.SetRows(SomeRows(3));
    QStringList order;

    Open([&](QDialog&) {
        for (int step = 0; step < 3; ++step) {
            // Records the focused control before each Tab, so the three steps show where focus
            // starts and the two moves after it.
            order.append(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    });

    EXPECT_EQ(order, QStringList({"DueSummaryList", "CloseButton", "DueSummarySearchField"}));
}

// A screen reader names every control the keyboard reaches, and the mouse finds a tooltip on each.
TEST_F(DueSummaryWindowTest, EveryControlHasANameAndATooltip)
{
    // An empty list means no control lacks an accessible name or a tooltip.
    EXPECT_EQ(test::UndescribedControls(&summary), QStringList());
}

} // namespace
