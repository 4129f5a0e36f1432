/*
 * Checks how a due-date argument typed on the command line becomes a stored date string, counted
 * from a given today. Valid ISO dates pass through, day words and weekday names are counted
 * forward from today, and none or an empty argument gives 2038-01-01. Anything else, such as a
 * malformed or impossible date or an unknown word, comes back as nullopt.
 */
#include "app/terminal/DueDateArgument.h"
#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tandrel;

namespace {

// One typed argument and the date string expected back; nullopt means the argument is refused.
struct DueCase {
    const char* typed;
    std::optional<QString> stored;
};

class DueDateArgumentTest : public ::testing::TestWithParam<DueCase> { };

// A Wednesday.
const QDate Today(2026, 12, 16);

// Every case uses the same Wednesday as today, so fri is two days on (2026-12-18) and mon five
// days on (2026-12-21); case and surrounding spaces do not matter.
TEST_P(DueDateArgumentTest, ReadsTheDayFromTheWordsAPersonTypes)
{
    EXPECT_EQ(DueDateFromArgument(QString::fromUtf8(GetParam().typed), Today), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Words, DueDateArgumentTest,
                         ::testing::Values(DueCase{"2026-12-24", "2026-12-24"}, DueCase{"today", "2026-12-16"},
                                           DueCase{" Tomorrow ", "2026-12-17"}, DueCase{"fri", "2026-12-18"},
                                           DueCase{"Friday", "2026-12-18"},
                                           // The same weekday as today is the one a week ahead, never today.
                                           DueCase{"wed", "2026-12-23"}, DueCase{"mon", "2026-12-21"},
                                           DueCase{"none", "2038-01-01"}, DueCase{"", "2038-01-01"},
                                           // The year turns over.
                                           DueCase{"2027-01-01", "2027-01-01"}, DueCase{"2026-02-30", std::nullopt},
                                           DueCase{"2026-2-3", std::nullopt}, DueCase{"24.12.2026", std::nullopt},
                                           DueCase{"fr", std::nullopt}, DueCase{"fridays", std::nullopt},
                                           DueCase{"someday", std::nullopt}));

// Counting from the last day of the year rolls into January: Thursday the 31st plus seven days
// gives 2027-01-07, and plus one gives 2027-01-01.
TEST(DueDateArgumentYearEnd, AWeekdayAfterTheLastOfTheYearIsInTheNext)
{
    // 2026-12-31 is a Thursday.
    EXPECT_EQ(DueDateFromArgument("thu", QDate(2026, 12, 31)), std::optional<QString>("2027-01-07"));
    EXPECT_EQ(DueDateFromArgument("tomorrow", QDate(2026, 12, 31)), std::optional<QString>("2027-01-01"));
}

} // namespace
