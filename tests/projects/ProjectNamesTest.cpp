/*
 * Checks the text helpers behind the manager. They build the "name (count)" list entry and read
 * the name back from it, trim outer spaces, and recognise the default project name and names that
 * begin with it. They also cut names to 32 UTF-16 units, with a counter, and count the remaining
 * projects down from 48. Each table case runs under SCOPED_TRACE so a failing row is named.
 */
#include "projects/ProjectNames.h"

#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

// 🎉 takes two UTF-16 units.
const QString Party = QStringLiteral(u"\U0001F389");

struct EntryCase {
    const char* name;
    // storedName and taskCount go into ProjectListEntry; derivedName is what ProjectNameOfEntry
    // returns for entry.
    QString storedName;
    qint64 taskCount;
    QString entry;
    QString derivedName;
};

TEST(ProjectNamesTest, EntriesAndTheNamesDerivedFromThem)
{
    // Only plain spaces are trimmed; a tab and a no-break space stay. "x(y) (4)" gives "x(y)"
    // because the cut needs a space before the bracket.
    const EntryCase cases[] = {
        {"plain", "Work", 12, "Work (12)", "Work"},
        {"no tasks", "Home", 0, "Home (0)", "Home"},
        {"count without grouping", "Big", 1024, "Big (1024)", "Big"},
        {"outer spaces dropped", "  Work  ", 3, "Work (3)", "Work"},
        {"only spaces are trimmed", QStringLiteral(u"\tWork\u00a0"), 1, QStringLiteral(u"\tWork\u00a0 (1)"),
         QStringLiteral(u"\tWork\u00a0")},
        {"a name with its own brackets keeps the text before them", "A (b)", 2, "A (b) (2)", "A"},
        {"brackets without a space before them", "x(y)", 4, "x(y) (4)", "x(y)"},
    };
    for (const EntryCase& entryCase : cases) {
        SCOPED_TRACE(entryCase.name);
        EXPECT_EQ(ProjectListEntry(entryCase.storedName, entryCase.taskCount), entryCase.entry);
        EXPECT_EQ(ProjectNameOfEntry(entryCase.entry), entryCase.derivedName);
    }

    // Only an entry that ends in ")" loses its ending.
    EXPECT_EQ(ProjectNameOfEntry("Work (12"), "Work (12");
    // The trailing space means the entry does not end in ")", so nothing is cut.
    EXPECT_EQ(ProjectNameOfEntry("Work (12) "), "Work (12) ");
    // The entry ends in ")" but holds no " (", so it is kept whole.
    EXPECT_EQ(ProjectNameOfEntry("(draft)"), "(draft)");
    EXPECT_EQ(ProjectNameOfEntry(""), "");
}

TEST(ProjectNamesTest, WithoutOuterSpacesTakesOnlySpaces)
{
    EXPECT_EQ(WithoutOuterSpaces("   "), "");
    EXPECT_EQ(WithoutOuterSpaces(""), "");
    EXPECT_EQ(WithoutOuterSpaces("  a b  "), "a b");
    // Newlines and tabs are kept; only ' ' is stripped.
    EXPECT_EQ(WithoutOuterSpaces(QStringLiteral(u" \n a\t ")), QStringLiteral(u"\n a\t"));
}

struct DefaultNameCase {
    QString text;
    // isDefaultName compares after trimming spaces, ignoring letter case; startsWithDefaultName
    // checks the untrimmed start.
    bool isDefaultName;
    bool startsWithDefaultName;
};

TEST(ProjectNamesTest, DefaultProjectNameAndItsPrefix)
{
    // The spaced case is the default name but does not start with it. A doubled space or a leading
    // tab matches neither.
    const DefaultNameCase cases[] = {
        {"Default Project", true, true},
        {"default project", true, true},
        {"DEFAULT PROJECT", true, true},
        {"   dEfAuLt PrOjEcT  ", true, false},
        {"Default Project (3)", false, true},
        {"Default Project 2", false, true},
        {"DEFAULT PROJECTS (0)", false, true},
        {"Default Projec (1)", false, false},
        {"Default  Project", false, false},
        {"My Default Project", false, false},
        {QStringLiteral(u"\tdefault project"), false, false},
        {"", false, false},
    };
    for (const DefaultNameCase& nameCase : cases) {
        SCOPED_TRACE(nameCase.text.toStdString());
        EXPECT_EQ(IsDefaultProjectName(nameCase.text), nameCase.isDefaultName);
        EXPECT_EQ(StartsWithDefaultProjectName(nameCase.text), nameCase.startsWithDefaultName);
    }
}

struct LengthCase {
    const char* name;
    QString typed;
    QString kept;
};

TEST(ProjectNamesTest, NamesAreCutToThirtyTwoUnitsNeverThroughACharacter)
{
    const QString thirtyOne(31, u'a');
    // The cut keeps 32 units unless that would split a two-unit character; then it keeps 31.
    // Spaces count toward the limit here.
    const LengthCase cases[] = {
        {"short", "Work", "Work"},
        {"exactly the limit", QString(32, u'b'), QString(32, u'b')},
        {"pasted beyond the limit", QString(40, u'c'), QString(32, u'c')},
        {"emoji ending on the limit", QString(30, u'd') + Party + "e", QString(30, u'd') + Party},
        {"emoji straddling the limit", thirtyOne + Party, thirtyOne},
        {"spaces count", QString(40, u' '), QString(32, u' ')},
    };
    for (const LengthCase& lengthCase : cases) {
        SCOPED_TRACE(lengthCase.name);
        EXPECT_EQ(ProjectNameWithinLength(lengthCase.typed), lengthCase.kept);
    }
}

TEST(ProjectNamesTest, CounterTellsTheRoomLeftAndNeverGoesBelowZero)
{
    // The counter shows 32 minus the length typed, and stops at 0.
    EXPECT_EQ(ProjectNameCounter(0), "32 chars remaining");
    EXPECT_EQ(ProjectNameCounter(1), "31 chars remaining");
    EXPECT_EQ(ProjectNameCounter(32), "0 chars remaining");
    EXPECT_EQ(ProjectNameCounter(40), "0 chars remaining");
}

TEST(ProjectNamesTest, RemainingProjectsCountsDownFromTheMaximum)
{
    // The label shows 48 minus the count given, so 0 gives 48.
    EXPECT_EQ(RemainingProjectsText(1), "You can create 47 more Projects");
    EXPECT_EQ(RemainingProjectsText(47), "You can create 1 more Projects");
    EXPECT_EQ(RemainingProjectsText(48), "You can create 0 more Projects");
    EXPECT_EQ(RemainingProjectsText(0), "You can create 48 more Projects");
}

} // namespace
