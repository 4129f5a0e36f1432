/*
 * Checks how a stored due text is read against a fixed today into a label and a due class, and
 * which row colour each class gets in light and dark appearance. The stored texts run as a
 * parameterised suite, so each one passes or fails on its own.
 */
#include "reports/DueStatus.h"
#include "reports/DueSummary.h"

#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

// Every expected day count is measured from this fixed day, so the results do not depend on the
// clock.
const QDate Today(2025, 6, 15);

struct DueCase {
    const char* stored;
    const char* text;
    DueClass dueClass;
};

// Lets GoogleTest print a case as its stored text in failure output.
void PrintTo(const DueCase& due, std::ostream* out)
{
    *out << '"' << due.stored << '"';
}

class DueStatusTest : public ::testing::TestWithParam<DueCase> { };

TEST_P(DueStatusTest, ReadsTheStoredDateAgainstToday)
{
    const DueCase& due = GetParam();

    const DueStatus status = DueStatusOf(QString::fromUtf8(due.stored), Today);

    EXPECT_EQ(status.text, QString::fromUtf8(due.text));
    EXPECT_EQ(status.dueClass, due.dueClass);
}

// Counts are whole days from today. A 29 February in the leap year before today is 366 days from
// the next 1 March, plus 106 more to today, 472 in all. 2100 is no leap year, being a century not
// divisible by 400, while 2000 is one. Only zero-padded year-month-day text counts. Other layouts,
// impossible days or months, and years outside 1601 to 9999 give Unknown.
INSTANTIATE_TEST_SUITE_P(
    AroundToday, DueStatusTest,
    ::testing::Values(
        DueCase{"2025-06-14", "1 day overdue", DueClass::Overdue},
        DueCase{"2025-06-05", "10 days overdue", DueClass::Overdue},
        DueCase{"2024-06-15", "365 days overdue", DueClass::Overdue},
        DueCase{"2025-06-15", "Due today", DueClass::DueToday}, DueCase{"2025-06-16", "In 1 day", DueClass::Upcoming},
        DueCase{"2025-06-18", "In 3 days", DueClass::Upcoming}, DueCase{"2025-06-23", "In 8 days", DueClass::Upcoming},
        // A date-time text is read by its date; blanks around it do not count.
        DueCase{"2025-06-18 23:59:59", "In 3 days", DueClass::Upcoming},
        DueCase{"2025-06-15 00:00:01", "Due today", DueClass::DueToday},
        DueCase{"  2025-06-14  ", "1 day overdue", DueClass::Overdue},
        // 29 February exists in leap years only.
        DueCase{"2024-02-29", "472 days overdue", DueClass::Overdue},
        DueCase{"2025-02-29", "Unknown", DueClass::Unknown}, DueCase{"2100-02-29", "Unknown", DueClass::Unknown},
        DueCase{"2000-02-29", "9238 days overdue", DueClass::Overdue},
        // Texts that are no date.
        DueCase{"", "Unknown", DueClass::Unknown}, DueCase{"garbage", "Unknown", DueClass::Unknown},
        DueCase{"tomorrow!!", "Unknown", DueClass::Unknown}, DueCase{"2025-6-15", "Unknown", DueClass::Unknown},
        DueCase{"15.06.2025", "Unknown", DueClass::Unknown}, DueCase{"2025-13-01", "Unknown", DueClass::Unknown},
        DueCase{"2025-04-31", "Unknown", DueClass::Unknown}, DueCase{"2025-00-10", "Unknown", DueClass::Unknown},
        DueCase{"+025-06-15", "Unknown", DueClass::Unknown},
        // Only the years 1601 to 9999 count.
        DueCase{"1600-12-31", "Unknown", DueClass::Unknown},
        DueCase{"1601-01-01", "155028 days overdue", DueClass::Overdue},
        DueCase{"9999-12-31", "In 2912642 days", DueClass::Upcoming}));

struct ColourCase {
    DueClass dueClass;
    bool dark;
    // No value means the class gets no row colour.
    std::optional<Rgb> colour;
};

TEST(DueRowColourTest, ColoursOverdueAndDueTodayRowsByAppearance)
{
    // Only overdue and due-today rows are coloured. Overdue has the same colour in both
    // appearances, while due today has one per appearance.
    const ColourCase cases[] = {
        {DueClass::Overdue, false, Rgb{255, 0, 0}},  {DueClass::Overdue, true, Rgb{255, 0, 0}},
        {DueClass::DueToday, false, Rgb{0, 0, 255}}, {DueClass::DueToday, true, Rgb{255, 147, 0}},
        {DueClass::Upcoming, false, std::nullopt},   {DueClass::Upcoming, true, std::nullopt},
        {DueClass::Unknown, false, std::nullopt},    {DueClass::Unknown, true, std::nullopt},
    };
    for (const ColourCase& colour : cases) {
        // Names a failing pair by its class number and appearance.
        SCOPED_TRACE(::testing::Message() << int(colour.dueClass) << (colour.dark ? " dark" : " light"));
        EXPECT_EQ(DueRowColour(colour.dueClass, colour.dark), colour.colour);
    }
}

} // namespace
