/*
 * Tests the helpers that make generated titles. LeadingInteger reads an optional sign and digits
 * at the start of a text. NextNewTaskNumber uses it on what follows "New Task" in existing titles,
 * and NewTaskTitle formats the result. CopyTitle picks the next "Base Copy N" among candidate
 * titles, and DuplicateBaseTitle cleans a title before it becomes that base.
 */
#include "editor/GeneratedTitles.h"

#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

TEST(GeneratedTitlesTest, LeadingIntegerReadsSignAndDigitsAtTheStart)
{
    const struct {
        QString text;
        qint64 value;
    } cases[] = {
        {"12abc", 12}, {"7", 7}, {"-3", -3}, {"+4x", 4},
        {"abc", 0},    {"", 0},  {" 5", 0},  {"99999999999999999999999", std::numeric_limits<qint64>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInteger(c.text), c.value) << c.text.toStdString();
}

TEST(GeneratedTitlesTest, NewTaskNumberIsOneMoreThanTheLargestGeneratedNumber)
{
    const struct {
        QStringList titles;
        qint64 next;
    } cases[] = {
        {{}, 1},
        {{"New Task 1", "New Task 7"}, 8},
        {{"New Task"}, 1}, // the bare title carries no number
        {{"new task 3"}, 1}, // other letter case: its rest reads 0
        {{"New Task 12abc", "New Task 2"}, 13},
        {{"\U0001F53A New Task 4 \U0001F539"}, 5}, // old priority marks do not hide the number
        {{"New Task -2"}, 1},
        {{"New Tasks 3"}, 1}, // the rest "s 3" has no leading number
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextNewTaskNumber(c.titles), c.next) << c.titles.join('|').toStdString();
    // The number follows "New Task " after a single space.
    EXPECT_EQ(NewTaskTitle(8), "New Task 8");
}

TEST(GeneratedTitlesTest, CopyTitleNumbersCopiesOfTheSameBase)
{
    const struct {
        QString base;
        QStringList titles;
        QString copy;
    } cases[] = {
        {"Report", {}, "Report Copy"},
        {"Report", {"Report Copy"}, "Report Copy 2"},
        {"Report", {"Report Copy", "Report Copy 2"}, "Report Copy 3"},
        {"Report", {"Report Copy 5"}, "Report Copy 6"},
        {"Report Copy", {}, "Report Copy Copy"},
        // A wider LIKE brings in other titles; only those holding the base count.
        {"Plan 50%", {"Plan 50% Copy", "Plan 50x Copy 9"}, "Plan 50% Copy 2"},
        {"a_b", {"axb Copy 4"}, "a_b Copy"},
        {"Report", {"report copy 4"}, "Report Copy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CopyTitle(c.base, c.titles), c.copy) << c.titles.join('|').toStdString();
}

TEST(GeneratedTitlesTest, DuplicateBaseTitleDropsIconsAndOldMarks)
{
    // The selector, the "[NEW]" marker, PrivateGlyph's code point and the trailing space all go.
    EXPECT_EQ(DuplicateBaseTitle(QStringLiteral(u"\u203C\uFE0F Report [NEW] \U001003A7 ")), "Report");
    // Repeated variation selectors after an icon are removed along with it.
    EXPECT_EQ(DuplicateBaseTitle(QStringLiteral(u"\u2713\uFE0F\uFE0F\uFE0F Done thing")), "Done thing");
    // Icons touching the text with no space are still removed.
    EXPECT_EQ(DuplicateBaseTitle(QStringLiteral(u"\U0001F539Plan\U0001F53A")), "Plan");
}

} // namespace
