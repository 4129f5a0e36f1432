// The list's own LIKE against SQLite's, on the same bytes.
#include "list/LikeMatch.h"

#include "store/TaskStore.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <random>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Each test gets a fresh task store, used only to ask SQLite what its LIKE answers.
class LikeMatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTaskDatabase(path);
        Result<TaskStore> opened = OpenTaskStore(path);
        // A failed open ends SetUp, and googletest then skips the test body, so store is never
        // used empty.
        ASSERT_TRUE(opened);
        store.emplace(std::move(*opened));
    }

    // What SQLite's LIKE says of the same bytes, bound as text.
    bool SqliteMatches(const QByteArray& pattern, const QByteArray& text)
    {
        // The text is the left operand and the pattern the right, while the pattern is bound
        // first, matching the order LikeMatches takes them in.
        const Result<qint64> matches = store->QueryInteger("SELECT ?2 LIKE ?1", Utf8Text{pattern}, Utf8Text{text});
        EXPECT_TRUE(matches) << matches.Error().text.toStdString();
        // An error reads as -1 and so as no match, after the EXPECT above has already failed the
        // test.
        return matches.ValueOr(-1) == 1;
    }

    UserFolders folders;
    QString path = folders.DatabaseFile();
    std::optional<TaskStore> store;
};

TEST_F(LikeMatchTest, AnswersAsSqliteDoes)
{
    struct Case {
        QByteArray pattern;
        QByteArray text;
        bool matches;
    };
    // Each expected answer is SQLite's own; SQLite folds case only for ASCII letters, hence "%ä%"
    // misses "Ä" while "%PAY%" finds "pay".
    const Case cases[] = {
        {"%pay%", "Pay rent", true},
        {"%PAY%", "pay", true},
        {"pay", "pay rent", false},
        {"%", "", true},
        {"_", "", false},
        {"_", "é", true},
        {"__", "é", false},
        {"%_%", "😀", true},
        {"%ä%", "Ä", false},
        {"%É%", "café", false},
        {"%é%", "CAFé", true},
        {"%ß%", "STRASSE", false},
        {"%%_%%_", "ab", true},
        {"%%_%%_", "a", false},
        {"a%b_c", "aXXbYc", true},
        {"a%b_c", "aXXbc", false},
        // A NUL ends pattern and text alike.
        {QByteArray("%ab\0zz%", 7), "xxab", true},
        {"%ab%", QByteArray("a\0b", 3), false},
        // Malformed UTF-8, read as SQLite reads it.
        {"%\xEF\xBF\xBD%", "\xC0\x80", true},
        {"%\xEF\xBF\xBD%", "\xEF\xBF\xBE", true},
        {"%\xEF\xBF\xBD%", "\xED\xA0\x80", true},
        {"_", "\xC3\xA9\x80", true},
        {"__", "\xC3\xA9\x80", false},
        {"_", "\x80", true},
        {"%\x80%", "a\x80", true},
        {"%\xC3%", "\xC3\xA9", false},
    };
    for (const Case& c : cases) {
        // Printed as hex, since many of the bytes are not valid text.
        SCOPED_TRACE(c.pattern.toHex().toStdString() + " " + c.text.toHex().toStdString());
        EXPECT_EQ(SqliteMatches(c.pattern, c.text), c.matches) << "the case itself";
        // constData ends each array with a NUL, so LikeMatches sees the bytes only up to the first
        // NUL, as the NUL cases expect.
        EXPECT_EQ(LikeMatches(c.pattern.constData(), c.text.constData()), c.matches);
    }
}

// Patterns and texts drawn from wildcards, letters in both cases, and UTF-8
// whole, cut and malformed.
TEST_F(LikeMatchTest, RandomPatternsAndTextsAnswerAsSqliteDoes)
{
    const QByteArray pieces[] = {
        "a",
        "A",
        "b",
        "%",
        "_",
        "\xC3\xA9",
        "\xC3\x89",
        "\xC3",
        "\xA9",
        "\x80",
        "\xF0\x9F\x98\x80",
        "\xF0\x9F",
        "\xEF\xBF\xBE",
        "\xEF\xBF\xBD",
        "\xED\xA0\x80",
        "\xC0\x80",
        "\xF8\x88\x80\x80\x80",
        "z",
    };
    // A fixed seed, so a failing round comes back on every run.
    std::mt19937 random(21);
    const auto draw = [&](int most) {
        QByteArray bytes;
        // From zero pieces up, so empty patterns and texts are drawn too.
        const int count = std::uniform_int_distribution<int>(0, most)(random);
        for (int i = 0; i < count; ++i)
            bytes += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
        return bytes;
    };
    int matched = 0;
    int unmatched = 0;
    for (int round = 0; round < 4000; ++round) {
        // Most searches are a text anywhere, between two %.
        const bool anywhere = round % 4 != 0;
        // Three rounds in four wrap up to three pieces in %, and every fourth round is a bare
        // pattern of up to five pieces.
        const QByteArray pattern = anywhere ? '%' + draw(3) + '%' : draw(5);
        const QByteArray text = draw(8);
        SCOPED_TRACE(pattern.toHex().toStdString() + " " + text.toHex().toStdString());
        const bool sqlite = SqliteMatches(pattern, text);
        // ASSERT stops at the first disagreement, with the trace above showing its bytes.
        ASSERT_EQ(LikeMatches(pattern.constData(), text.constData()), sqlite);
        // Counts the round on the side SQLite answered.
        ++(sqlite ? matched : unmatched);
    }
    // Both answers were drawn often, so neither side could pass by always giving one.
    EXPECT_GT(matched, 400);
    EXPECT_GT(unmatched, 400);
}

} // namespace
