/*
 * Checks the plain-text task table the command line prints: a header, then one line per row with
 * right-aligned ids and columns padded to their widest cell. Widths are counted in display
 * columns, and a column with no values, such as Due, shrinks to its header. Titles are cut with an
 * ellipsis to fit a given terminal width, and project names are cut to their column. ANSI colours
 * appear only when asked for.
 */
#include "app/terminal/TaskTable.h"
#include "tests/support/QtPrinting.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

// Two rows: one with every column filled and a long title, and one with no due date, which prints
// as blank space. The two flags, as the colour test shows, mark a finished and an overdue task.
const QList<TaskTableRow> Rows = {
    {7, "2026-12-24", "High", "Default Project", "Buy milk and bread for the weekend", false, false},
    {12, "", "Medium", "Work", "Call Anna", false, false},
};

// Splits on line feeds and drops the empty piece after the final one, failing the test if the
// table did not end in a line feed.
QStringList Lines(const QString& table)
{
    QStringList lines = table.split('\n');
    EXPECT_EQ(lines.takeLast(), "") << "every line ends in a line feed";
    return lines;
}

// A width of 0 means no terminal, so no title is cut.
TEST(TaskTableTest, WithoutATerminalEveryTitleIsWhole)
{
    EXPECT_EQ(Lines(TaskTableText(Rows, 0, false)),
              QStringList({"ID  Due         Priority  Project          Title",
                           " 7  2026-12-24  High      Default Project  Buy milk and bread for the weekend",
                           "12              Medium    Work             Call Anna"}));
}

// At 60 columns the columns before the title take 43, leaving 17 for it: 16 characters and the
// ellipsis.
TEST(TaskTableTest, TheTitleTakesWhatTheTerminalLeavesAndEndsInAnEllipsis)
{
    const QStringList lines = Lines(TaskTableText(Rows, 60, false));
    for (const QString& line : lines)
        EXPECT_LE(DisplayWidth(line), 60) << line.toStdString();
    EXPECT_EQ(lines[1], " 7  2026-12-24  High      Default Project  Buy milk and bre…");
    EXPECT_EQ(lines[2], "12              Medium    Work             Call Anna");
}

// At 20 columns nothing is left for the title, yet 10 columns of it still show (9 characters and
// the ellipsis), so the line runs past the width.
TEST(TaskTableTest, ATerminalTooNarrowStillShowsSomeOfTheTitle)
{
    EXPECT_EQ(Lines(TaskTableText(Rows, 20, false))[1], " 7  2026-12-24  High      Default Project  Buy milk …");
}

// The project column is 20 wide: 19 characters and the ellipsis. This row gives only five fields,
// so both flags take their defaults.
TEST(TaskTableTest, ALongProjectNameIsCutToItsColumn)
{
    const QStringList lines
        = Lines(TaskTableText({{1, "", "Low", "A project with a very long name", "Task"}}, 0, false));
    EXPECT_EQ(lines[1], " 1       Low       A project with a ve…  Task");
}

// CJK characters and emoji count two columns and a combining accent counts none, so 日本 takes four
// columns and is padded to 9, the width of Project plus the two-space gap.
TEST(TaskTableTest, WideCharactersTakeTwoColumns)
{
    EXPECT_EQ(DisplayWidth("日本語"), 6);
    EXPECT_EQ(DisplayWidth("📌 Pinned"), 9);
    EXPECT_EQ(DisplayWidth("e\u0301"), 1);
    const QStringList lines = Lines(TaskTableText({{1, "", "Low", "日本", "Task"}}, 0, false));
    EXPECT_EQ(lines[0], "ID  Due  Priority  Project  Title");
    EXPECT_EQ(lines[1], " 1       Low       日本     Task");
}

// The escape codes are 1 (bold) for the header, 31 (red) for the overdue row's date and its
// Critical priority, and 2 (dim) for the finished title, each followed by 0 to reset.
TEST(TaskTableTest, ColoursMarkTheHeaderOverdueDaysAndFinishedTasks)
{
    const QString table = TaskTableText(
        {{1, "2020-01-01", "Critical", "P", "Late", false, true}, {2, "", "Low", "P", "Done", true, false}}, 0, true);
    EXPECT_TRUE(table.startsWith("\x1b[1mID\x1b[0m"));
    EXPECT_TRUE(table.contains("\x1b[31m2020-01-01\x1b[0m"));
    EXPECT_TRUE(table.contains("\x1b[31mCritical\x1b[0m"));
    EXPECT_TRUE(table.contains("\x1b[2mDone\x1b[0m"));
    EXPECT_FALSE(TaskTableText(Rows, 0, false).contains('\x1b'));
}

} // namespace
