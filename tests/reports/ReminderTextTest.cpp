/*
 * Checks ReminderTextOf, which turns due-summary rows into an optional reminder: a count line and
 * up to three titles. Each parameter case pairs a list of rows with the expected text, or with
 * nullopt when no row is due today or overdue, and each case's name becomes its test name.
 */
#include "reports/ReminderText.h"
#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

// Sets only the title and the due class, the two fields the cases vary.
DueSummaryRow Row(const char* title, DueClass dueClass)
{
    DueSummaryRow row;
    row.task = QString::fromUtf8(title);
    row.due.dueClass = dueClass;
    return row;
}

struct ReminderTextCase {
    const char* name;
    QList<DueSummaryRow> rows;
    std::optional<ReminderText> text;
};

class ReminderTextTest : public ::testing::TestWithParam<ReminderTextCase> { };

TEST_P(ReminderTextTest, CountsTodayAndOverdueAndListsTheFirstTitles)
{
    EXPECT_EQ(ReminderTextOf(GetParam().rows), GetParam().text);
}

// Short aliases keep the case table readable.
constexpr DueClass Overdue = DueClass::Overdue;
constexpr DueClass Today = DueClass::DueToday;
constexpr DueClass Upcoming = DueClass::Upcoming;
constexpr DueClass Unknown = DueClass::Unknown;

// In these cases Upcoming and Unknown rows are not counted, and titles come in the rows' order.
// Past three titles the rest are summed up: in the last case A, B and C are shown, D becomes "and
// 1 more", and E is not counted at all.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReminderTextTest,
    ::testing::Values(
        ReminderTextCase{"Nothing", {}, std::nullopt},
        ReminderTextCase{"OnlyUpcomingAndUnreadable", {Row("Later", Upcoming), Row("Odd", Unknown)}, std::nullopt},
        ReminderTextCase{"OneDueToday", {Row("Pay rent", Today)}, ReminderText{"1 task due today", "Pay rent"}},
        ReminderTextCase{"OneOfEach",
                         {Row("File taxes", Overdue), Row("Pay rent", Today), Row("Later", Upcoming)},
                         ReminderText{"1 task due today, 1 overdue", "File taxes\nPay rent"}},
        ReminderTextCase{"OnlyOverdue",
                         {Row("File taxes", Overdue), Row("Call back", Overdue)},
                         ReminderText{"2 tasks overdue", "File taxes\nCall back"}},
        ReminderTextCase{"MoreThanThree",
                         {Row("A", Overdue), Row("B", Today), Row("C", Today), Row("D", Today), Row("E", Upcoming)},
                         ReminderText{"3 tasks due today, 1 overdue", "A\nB\nC\nand 1 more"}}),
    [](const ::testing::TestParamInfo<ReminderTextCase>& info) { return std::string(info.param.name); });

} // namespace
