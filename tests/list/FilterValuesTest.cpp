/*
 * Tests FilterValues and DistinctTags, which give the choices of the filter bar's three kinds.
 * Status gives a fixed list; priority gives the distinct non-empty values in exact, case-sensitive
 * order; tags are split at commas, trimmed, merged without regard to case and sorted the same way.
 * A database of mixed-case values checks all three kinds, a missing database leaves priority and
 * tag with "All" only, and a table of tag texts checks DistinctTags alone.
 */
#include "list/FilterValues.h"

#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// A fixture with only priority and tags set; std::nullopt leaves either unset.
TaskFixture Tagged(std::optional<QString> priority, std::optional<QString> tags)
{
    TaskFixture task;
    task.priority = std::move(priority);
    task.tags = std::move(tags);
    return task;
}

TEST(FilterValuesTest, OffersTheValuesOfEachKind)
{
    UserFolders folders;
    const QString path = folders.DatabaseFile();
    MakeTaskDatabase(path);
    // Texts that differ only in case, so that "met first" is the first
    // inserted whichever order the statement reads the rows in.
    InsertTask(path, Tagged("Medium", "Work"));
    InsertTask(path, Tagged("high", "work"));
    InsertTask(path, Tagged("High", "Home, party"));
    InsertTask(path, Tagged("Low", "home,Party"));
    // Only commas and spaces, which must give no tag.
    InsertTask(path, Tagged("Low", " , ,"));
    InsertTask(path, Tagged("Critical", ""));
    InsertTask(path, Tagged("", "party,art"));
    InsertTask(path, Tagged(std::nullopt, std::nullopt));

    Result<TaskStore> store = OpenTaskStore(path);
    EXPECT_EQ(FilterValues(store, FilterKind::Status), (QStringList{"All", "Active", "Completed"}));
    // Exact comparison: upper case before lower case, and no empty priority.
    EXPECT_EQ(FilterValues(store, FilterKind::Priority),
              (QStringList{"All", "Critical", "High", "Low", "Medium", "high"}));
    // "Home, party" and "home,Party" merge into "Home" and "party", the spellings inserted first,
    // and "Work" wins over "work" the same way.
    EXPECT_EQ(FilterValues(store, FilterKind::Tag), (QStringList{"All", "art", "Home", "party", "Work"}));
}

TEST(FilterValuesTest, OnlyAllWithoutADatabase)
{
    UserFolders folders;
    Result<TaskStore> missing = OpenTaskStore(folders.DataFolder() + "/missing.db");
    EXPECT_EQ(FilterValues(missing, FilterKind::Status), (QStringList{"All", "Active", "Completed"}));
    EXPECT_EQ(FilterValues(missing, FilterKind::Priority), QStringList{"All"});
    EXPECT_EQ(FilterValues(missing, FilterKind::Tag), QStringList{"All"});
}

TEST(FilterValuesTest, DistinctTagsKeepTheCaseMetFirstAndSortWithoutRegardToCase)
{
    // Each case pairs tag texts with the tags expected; for {"b, A", "c", "a,B"}, "b" and "A" are
    // met first, "a" and "B" merge into them, and the sort gives A, b, c.
    const std::pair<QStringList, QStringList> cases[] = {
        {{"Work", "work, Home", "home"}, {"Home", "Work"}},
        {{"work", "WORK,Work"}, {"work"}},
        {{"b, A", "c", "a,B"}, {"A", "b", "c"}},
        {{" spaced tag ,,", ",", ""}, {"spaced tag"}},
        // Letters beyond ASCII merge by case too, and sort by their code.
        {{"Éclair", "éclair", "zebra", "apple"}, {"apple", "zebra", "Éclair"}},
    };
    for (const auto& [texts, tags] : cases)
        EXPECT_EQ(DistinctTags(texts), tags) << texts.join(" | ").toStdString();
}

} // namespace
