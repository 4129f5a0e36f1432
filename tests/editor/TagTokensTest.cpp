/*
 * Checks the tag helpers. TokensFromStoredTags splits comma-joined stored text into trimmed,
 * non-blank tokens and stops at MaxTagTokensLoaded. TagsText turns tokens into that stored form,
 * keeping at most eight non-blank tokens of at most twenty UTF-16 units each. LimitedTagTokens
 * returns a limited list only when those limits actually cut something. The last test also checks
 * that a limited list passes a second call unchanged.
 */
#include "editor/TagTokens.h"
#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

// Builds tag1, tag2, … up to tagN; a count of zero or less gives an empty list.
QStringList Numbered(int count)
{
    QStringList tokens;
    for (int n = 1; n <= count; ++n)
        tokens.append(QStringLiteral("tag%1").arg(n));
    return tokens;
}

// Takes two UTF-16 units in a QString, a surrogate pair, so a cut by unit count can fall between
// its halves.
const QString Emoji = QString::fromUtf8("😀");
// Twenty-five units; its first twenty are exactly Twenty, which is what the length limit leaves of
// it.
const QString TwentyFive = "abcdefghijklmnopqrstuvwxy";
const QString Twenty = "abcdefghijklmnopqrst";
// Nineteen units and an emoji: the emoji's second half is unit 21.
const QString EmojiAtTheCut = QString(19, QChar('e')) + Emoji;

// Loading ignores the eight-token and twenty-unit limits below MaxTagTokensLoaded, so twelve
// tokens and a 25-unit token come back whole.
TEST(TagTokens, StoredTextSplitsIntoTrimmedTokensWithoutTheTagsLimits)
{
    EXPECT_EQ(TokensFromStoredTags("a, ,b,,c"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(TokensFromStoredTags(" Home , home "), QStringList({"Home", "home"}));
    EXPECT_EQ(TokensFromStoredTags(""), QStringList());
    EXPECT_EQ(TokensFromStoredTags(" , ,"), QStringList());
    EXPECT_EQ(TokensFromStoredTags(Numbered(12).join(',')), Numbered(12));
    EXPECT_EQ(TokensFromStoredTags(TwentyFive), QStringList({TwentyFive}));
    EXPECT_EQ(TokensFromStoredTags(Numbered(MaxTagTokensLoaded).join(',')), Numbered(MaxTagTokensLoaded));
    // With ", ," between names, blank pieces sit between every two tokens. Getting the first
    // MaxTagTokensLoaded names back shows that blanks are dropped before the count is taken.
    EXPECT_EQ(TokensFromStoredTags(Numbered(MaxTagTokensLoaded + 5).join(", ,")), Numbered(MaxTagTokensLoaded))
        << "a load shows a bounded number of tokens";
}

TEST(TagTokens, TagsTextIsTheStoredForm)
{
    struct Case {
        const char* name;
        QStringList tokens;
        QString text;
    };
    // Twelve tokens give the first eight. A 25-unit token gives its first 20 units. For an emoji,
    // 19 units plus 2 would end at unit 21, so the emoji is dropped whole and 19 e's remain. With
    // 18 e's, 18 plus 2 is 20 and it fits.
    const Case cases[] = {
        {"loaded with empty pieces", TokensFromStoredTags("a, ,b,,c"), "a,b,c"},
        {"no tokens", {}, ""},
        {"blank tokens", {" ", ""}, ""},
        {"trimmed", {" home ", "urgent  "}, "home,urgent"},
        {"twelve", Numbered(12), Numbered(8).join(',')},
        {"empty tokens do not count", QStringList({"", " "}) + Numbered(9), Numbered(8).join(',')},
        {"long token", {TwentyFive, "b"}, Twenty + ",b"},
        {"twenty units kept", {Twenty}, Twenty},
        {"letter case kept, no de-duplication", {"Home", "home", "Home"}, "Home,home,Home"},
        {"emoji at the cut goes whole", {EmojiAtTheCut}, QString(19, QChar('e'))},
        {"emoji ending at the cut stays", {QString(18, QChar('e')) + Emoji}, QString(18, QChar('e')) + Emoji},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TagsText(c.tokens), c.text) << c.name;
}

TEST(TagTokens, LimitedTokensOnlyWhenOverTheLimits)
{
    struct Case {
        const char* name;
        QStringList tokens;
        std::optional<QStringList> limited;
    };
    // A list comes back only for a ninth token or an over-long one. When it does, every token in
    // it is trimmed as well, as with " a " and " b" here.
    const Case cases[] = {
        {"no tokens", {}, std::nullopt},
        {"eight tokens", Numbered(8), std::nullopt},
        {"trimming alone is no change", {" home ", "urgent "}, std::nullopt},
        {"twenty units", {Twenty}, std::nullopt},
        {"ninth token", Numbered(9), Numbered(8)},
        {"twelve loaded tokens", Numbered(12), Numbered(8)},
        {"long token, the others trimmed with it", {" a ", TwentyFive, " b"}, QStringList({"a", Twenty, "b"})},
        {"emoji at the cut goes whole", {EmojiAtTheCut}, QStringList({QString(19, QChar('e'))})},
        {"emoji ending at the cut", {QString(18, QChar('e')) + Emoji}, std::nullopt},
        {"ninth token and a long one", Numbered(8) << TwentyFive, Numbered(8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QStringList> limited = LimitedTagTokens(c.tokens);
        // Checked before anything else, so the dereferences below run only when both sides hold a
        // list.
        ASSERT_EQ(limited.has_value(), c.limited.has_value());
        if (!limited)
            continue;
        EXPECT_EQ(*limited, *c.limited);
        // What the field then holds is within the limits and needs no second pass.
        EXPECT_FALSE(LimitedTagTokens(*limited).has_value());
    }
}

} // namespace
