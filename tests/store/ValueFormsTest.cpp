/*
 * Tests how stored values are written as text. Dates and date-times use fixed-width digits
 * whatever the default locale is, FormatNow applies a pattern to the current time, PriorityRank
 * matches exact words, and GroupedNumber follows the default locale. Tests that call
 * QLocale::setDefault save the previous default first and restore it at the end. They only use
 * EXPECT in between, so the restore still runs when a check fails.
 */
#include "tests/support/QtPrinting.h"
#include "store/DateTexts.h"
#include "store/NumberText.h"
#include "store/TaskWords.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

TEST(DateTexts, HaveFixedWidthDigits)
{
    EXPECT_EQ(DateText(QDate(2026, 3, 9)), "2026-03-09");
    // A three-digit year is padded to four digits.
    EXPECT_EQ(DateText(QDate(987, 12, 31)), "0987-12-31");
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2026, 3, 9), QTime(7, 5, 3))), "2026-03-09 07:05:03");
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2026, 11, 30), QTime(23, 59, 59))), "2026-11-30 23:59:59");
    // This is the same text that TaskFixture uses as its default due date.
    EXPECT_EQ(NoDueDate, "2038-01-01");
}

TEST(DateTexts, StayInDigitsWhateverTheUsersLocale)
{
    const QLocale previous;
    // A locale whose own number forms are not ASCII digits, which DateText must ignore.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(DateText(QDate(2026, 3, 9)), "2026-03-09");
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2026, 3, 9), QTime(19, 5, 3))), "2026-03-09 19:05:03");
    QLocale::setDefault(previous);
}

TEST(DateTexts, FormatNowUsesThePatternOnTheCurrentTime)
{
    const QDateTime before = QDateTime::currentDateTime();
    const QString stamp = FormatNow("MMddyyyy_HHmmss");
    ASSERT_TRUE(QRegularExpression("^\\d{8}_\\d{6}$").match(stamp).hasMatch()) << stamp.toStdString();
    const QDateTime parsed = QDateTime::fromString(stamp, "MMddyyyy_HHmmss");
    // The parsed stamp must lie within 2 seconds of the time taken just before the call, in either
    // direction.
    EXPECT_LE(qAbs(parsed.secsTo(before)), 2);
}

TEST(TaskWords, PriorityRankComparesExactly)
{
    const std::pair<const char*, int> cases[] = {
        {"Critical", 1}, {"High", 2}, {"Medium", 3}, {"Low", 4}, {"critical", 5}, {"", 5}, {"Urgent", 5}, {" High", 5},
    };
    for (const auto& [word, rank] : cases)
        EXPECT_EQ(PriorityRank(QString::fromUtf8(word)), rank) << word;
    EXPECT_EQ(PriorityWords, QStringList({"Critical", "High", "Medium", "Low"}));
}

TEST(GroupedNumber, FollowsTheUsersLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(GroupedNumber(0), "0");
    EXPECT_EQ(GroupedNumber(4096), "4,096");
    EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The German locale groups with '.', so 4096 becomes "4.096". A number too short to group,
    // such as -12, only keeps its sign.
    EXPECT_EQ(GroupedNumber(4096), "4.096");
    EXPECT_EQ(GroupedNumber(-12), "-12");
    QLocale::setDefault(previous);
}

} // namespace
