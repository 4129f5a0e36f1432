/*
 * Tests the editor's display texts. EditorTitle strips priority icons for display, and SavedTitle
 * also drops the "[NEW]" marker before a save. DetailsCounter shows how many of 4096 characters
 * are left, in the default locale's number format, and AttachmentLine names the attached file.
 */
#include "editor/EditorTexts.h"
#include "tests/support/QtPrinting.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

// One code point above U+FFFF, built from UCS-4 so it becomes a surrogate pair; both functions
// remove it like the emoji icons.
const QString PrivateGlyph = QString::fromUcs4(U"\U001003A7");

TEST(EditorTitles, TakeOffIconsButOnlySavingTakesOffTheNewMarker)
{
    struct Case {
        QString title;
        QString shown;
        QString saved;
    };
    // Icons go wherever they stand, and the surrounding space is trimmed. In "‼🔺️", removing 🔺
    // joins ‼ with its selector: EditorTitle keeps the newly formed "‼️", while SavedTitle removes
    // it as well.
    const Case cases[] = {
        {"Pay rent", "Pay rent", "Pay rent"},
        {QString::fromUtf8("‼️ Pay rent"), "Pay rent", "Pay rent"},
        {QString::fromUtf8("❗️ Pay rent"), "Pay rent", "Pay rent"},
        {QString::fromUtf8("🔺 Pay rent"), "Pay rent", "Pay rent"},
        {QString::fromUtf8("🔹 Pay rent "), "Pay rent", "Pay rent"},
        {PrivateGlyph + " Pay rent", "Pay rent", "Pay rent"},
        {QString::fromUtf8("Pay 🔹rent🔹"), "Pay rent", "Pay rent"},
        {"[NEW] Call Anna", "[NEW] Call Anna", "Call Anna"},
        {QString::fromUtf8("🔺 [NEW] Call Anna"), "[NEW] Call Anna", "Call Anna"},
        // The exclamation marks go only together with their variation selector.
        {QString::fromUtf8("‼ Pay rent"), QString::fromUtf8("‼ Pay rent"), QString::fromUtf8("‼ Pay rent")},
        // The pushpin belongs to the list's row text, not to the editor.
        {QString::fromUtf8("📌 Pay rent"), QString::fromUtf8("📌 Pay rent"), QString::fromUtf8("📌 Pay rent")},
        // A sequence that forms only once an icon is gone: the order of removal shows.
        {QString::fromUtf8("‼🔺️ Pay rent"), QString::fromUtf8("‼️ Pay rent"), "Pay rent"},
        {QString::fromUtf8("עברית 😀 \"quoted\" 100%_"), QString::fromUtf8("עברית 😀 \"quoted\" 100%_"),
         QString::fromUtf8("עברית 😀 \"quoted\" 100%_")},
        {"", "", ""},
    };
    // Each title is checked against both functions, so the cases pin down where they differ.
    for (const Case& c : cases) {
        EXPECT_EQ(EditorTitle(c.title), c.shown) << c.title.toStdString();
        EXPECT_EQ(SavedTitle(c.title), c.saved) << c.title.toStdString();
    }
}

TEST(DetailsCounter, ShowsTheCharactersLeftInTheUsersLocale)
{
    struct Case {
        QLocale locale;
        qsizetype length;
        const char* counter;
    };
    // The count is 4096 minus the length, floored at 0. The separator follows the locale, and
    // "chars" is never made singular, as in "1 chars".
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), 0, "Details\n(4,096 chars)"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 96, "Details\n(4,000 chars)"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 4095, "Details\n(1 chars)"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 4096, "Details\n(0 chars)"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 5000, "Details\n(0 chars)"},
        {QLocale(QLocale::German, QLocale::Germany), 0, "Details\n(4.096 chars)"},
        {QLocale(QLocale::German, QLocale::Germany), 4096, "Details\n(0 chars)"},
        {QLocale(QLocale::German, QLocale::Germany), 5000, "Details\n(0 chars)"},
    };
    // QLocale::setDefault is process-wide, so the default before the test is saved here.
    const QLocale previous;
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        // EXPECT rather than ASSERT lets the loop always reach the restore below.
        EXPECT_EQ(DetailsCounter(c.length), c.counter) << c.locale.name().toStdString() << " " << c.length;
    }
    // Restores the saved default so later tests format numbers as before.
    QLocale::setDefault(previous);
}

TEST(AttachmentLine, NamesTheAttachedFile)
{
    // An empty name gives a fixed text instead of an attachment line with no name.
    EXPECT_EQ(AttachmentLine(""), "No file attached");
    EXPECT_EQ(AttachmentLine("report 2026.pdf"), QString::fromUtf8("📎 Attachment: report 2026.pdf"));
}

} // namespace
