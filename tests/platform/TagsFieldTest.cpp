/*
 * Drives the tag field through the children it finds by object name: the line edit "TagsInput",
 * the "TagChip" widgets with their "token" property, and each chip's "RemoveTagButton". Each test
 * types, pastes or clicks with QTest on a shown window, then checks TagTokens() and how many
 * TagsChanged reports the spy caught. The fixture builds its members in declaration order: the
 * window, then the field as its child, then the input lookup and the spy. That order lets the
 * lookup and the spy find the field already made.
 */
#include "tests/support/QtPrinting.h"
#include "platform/desktop/TagsField.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

class TagsFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(500, 120);
        // A fixed 390 by 60 area inside the 500 by 120 window is what forces chips onto several
        // lines and the field to scroll in the wrap test.
        field->setGeometry(10, 10, 390, 60);
        window.show();
        // Key and mouse events only reach the widgets once the window is exposed; the null check
        // stops a test early if the field has no child named TagsInput.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_NE(input, nullptr);
    }

    // Hidden chips are skipped, so only a chip on show can match; null when no visible chip
    // carries the token.
    QToolButton* RemoveButtonOf(const QString& token)
    {
        for (QWidget* chip : field->findChildren<QWidget*>("TagChip")) {
            if (!chip->isHidden() && chip->property("token").toString() == token)
                return chip->findChild<QToolButton*>("RemoveTagButton");
        }
        return nullptr;
    }

    QWidget window;
    // Parented to the window, so the window owns and deletes it.
    TagsField* field = new TagsField(&window);
    QLineEdit* input = field->findChild<QLineEdit*>("TagsInput");
    // Connected from construction on, so the count covers every report, including those from
    // SetUp.
    QSignalSpy changes{field, &TagsField::TagsChanged};
};

// The window's shortcuts only work while it is the active window.
TEST_F(TagsFieldTest, ReplacingTheTokensLeavesTheWindowActive)
{
    // The window must be active first, or the check below would prove nothing about what replacing
    // the tokens does to it.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    field->SetTagTokens({"home", "urgent"});
    field->SetTagTokens({"work"});
    // Lets any events posted by the two replacements run before activation is checked.
    QCoreApplication::processEvents();

    EXPECT_TRUE(window.isActiveWindow());
    EXPECT_EQ(field->TagTokens(), QStringList({"work"}));
}

TEST_F(TagsFieldTest, ACommaOrReturnMakesTheTypedTextAToken)
{
    QTest::keyClicks(input, "home,");
    EXPECT_EQ(field->TagTokens(), QStringList({"home"}));
    EXPECT_EQ(input->text(), "");

    QTest::keyClicks(input, "  big work ");
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(field->TagTokens(), QStringList({"home", "big work"}));
    EXPECT_EQ(input->text(), "");
    // 5 reports for h, o, m, e and the comma; 11 for two spaces, b, i, g, space, w, o, r, k and a
    // trailing space; 1 for Return, giving 17.
    EXPECT_EQ(changes.count(), 5 + 11 + 1) << "every keystroke and the commit";

    changes.clear();
    // The space and the comma each report, since the typed text changed; the comma and then Return
    // find only blank text and add no token.
    QTest::keyClicks(input, " ,");
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(field->TagTokens(), QStringList({"home", "big work"})) << "blank text is no token";
    EXPECT_EQ(changes.count(), 2) << "the keystrokes, but no commit of blank text";
}

TEST_F(TagsFieldTest, PastedTextBecomesOneTokenPerPiece)
{
    // One paste splits at commas and trims each piece, dropping the empty piece after the last
    // comma; each paste reports once, hence 2 for both.
    QApplication::clipboard()->setText("a, b,");
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->TagTokens(), QStringList({"a", "b"}));
    EXPECT_EQ(input->text(), "");

    // Without a trailing comma the last piece "d" is still taken as a token and the line is
    // emptied.
    QApplication::clipboard()->setText("c,d");
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->TagTokens(), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(input->text(), "");
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(TagsFieldTest, TypedTextComesLastTrimmed)
{
    field->SetTagTokens({"home"});
    // Text still being typed already shows as the last token, trimmed from "  ur " to "ur"; five
    // keystrokes give five reports, and SetTagTokens gives none.
    QTest::keyClicks(input, "  ur ");

    EXPECT_EQ(field->TagTokens(), QStringList({"home", "ur"}));
    EXPECT_EQ(changes.count(), 5);
}

TEST_F(TagsFieldTest, BackspaceInTheEmptyLineRemovesTheLastToken)
{
    field->SetTagTokens({"a", "b"});
    QTest::keyClicks(input, "x");
    changes.clear();

    // After "x" the tokens read a, b, x; this key removes the letter, giving a, b, and the next
    // removes "b", so two reports in all.
    QTest::keyClick(input, Qt::Key_Backspace);
    EXPECT_EQ(field->TagTokens(), QStringList({"a", "b"})) << "the first Backspace deletes the typed letter";
    QTest::keyClick(input, Qt::Key_Backspace);
    EXPECT_EQ(field->TagTokens(), QStringList({"a"}));
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(TagsFieldTest, AChipsButtonRemovesThatToken)
{
    field->SetTagTokens({"a", "b", "c"});
    QToolButton* remove = RemoveButtonOf("b");
    ASSERT_NE(remove, nullptr);

    QTest::mouseClick(remove, Qt::LeftButton);

    EXPECT_EQ(field->TagTokens(), QStringList({"a", "c"}));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(TagsFieldTest, SetTagTokensReplacesEverythingWithoutAReport)
{
    QTest::keyClicks(input, "old,zz");
    changes.clear();

    // Replaces the typed "zz" as well as the tokens, and reports nothing; an empty list clears the
    // field.
    field->SetTagTokens({"p", "q"});

    EXPECT_EQ(field->TagTokens(), QStringList({"p", "q"}));
    EXPECT_EQ(input->text(), "");
    EXPECT_EQ(changes.count(), 0);
    field->SetTagTokens({});
    EXPECT_EQ(field->TagTokens(), QStringList());
}

// The program applies its limits from within the report, replacing the tokens
// while the chip or key that reported is still at work.
TEST_F(TagsFieldTest, ToleratesTheTokensReplacedFromWithinTheReport)
{
    // Same thread, so the slot runs directly inside the report and caps the tokens at two while
    // the key or chip is still handling its event.
    QObject::connect(field, &TagsField::TagsChanged, field, [this] {
        const QStringList tokens = field->TagTokens();
        if (tokens.size() > 2)
            field->SetTagTokens(tokens.mid(0, 2));
    });
    field->SetTagTokens({"a", "b"});

    // Typing "c" makes a third token; the slot cuts it back to a, b from within the keystroke.
    QTest::keyClicks(input, "c");
    EXPECT_EQ(field->TagTokens(), QStringList({"a", "b"}));

    // SetTagTokens does not report, so the cap is not applied until the chip's click reports.
    field->SetTagTokens({"a", "b", "c"});
    QTest::mouseClick(RemoveButtonOf("c"), Qt::LeftButton);
    // Runs the deleteLater calls queued during the click before the tokens are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(field->TagTokens(), QStringList({"a", "b"}));
}

TEST_F(TagsFieldTest, ReadOnlyTakesNoEdits)
{
    field->SetTagTokens({"a", "b"});

    // Read-only disables the whole field, so the keystrokes below change nothing and report
    // nothing; switching back restores the input and the chips' remove buttons.
    field->SetReadOnly(true);
    QTest::keyClicks(input, "x,");
    QTest::keyClick(input, Qt::Key_Backspace);

    EXPECT_FALSE(field->isEnabled());
    EXPECT_TRUE(input->isReadOnly());
    EXPECT_FALSE(RemoveButtonOf("a")->isVisible());
    EXPECT_EQ(field->TagTokens(), QStringList({"a", "b"}));
    EXPECT_EQ(changes.count(), 0);

    field->SetReadOnly(false);
    EXPECT_TRUE(field->isEnabled());
    EXPECT_FALSE(input->isReadOnly());
    EXPECT_TRUE(RemoveButtonOf("a")->isVisible());
    QTest::keyClicks(input, "c,");
    EXPECT_EQ(field->TagTokens(), QStringList({"a", "b", "c"}));
}

TEST_F(TagsFieldTest, ChipsWrapAndTheFieldScrollsToTheTypingLine)
{
    QStringList tokens;
    for (int index = 0; index < 12; ++index)
        tokens << QStringLiteral("tag number %1").arg(index);
    field->SetTagTokens(tokens);
    QTest::keyClicks(input, "more");
    QCoreApplication::processEvents();

    auto* scrollArea = field->findChild<QScrollArea*>();
    const QWidget* viewport = scrollArea->viewport();
    QSet<int> lines;
    for (const QWidget* chip : field->findChildren<QWidget*>("TagChip")) {
        // right() is x + width - 1 in the viewport's coordinates.
        EXPECT_LE(chip->geometry().right(), viewport->width()) << "no chip runs past the right edge";
        lines.insert(chip->y());
    }
    EXPECT_GT(lines.size(), 2);
    // A maximum above zero means the content is taller than the 60 pixel area.
    EXPECT_GT(scrollArea->verticalScrollBar()->maximum(), 0);
    const QRect typing(input->mapTo(viewport, QPoint()), input->size());
    // The typing line, mapped into the viewport, must lie wholly inside it, which holds only once
    // the field has scrolled down to it.
    EXPECT_TRUE(viewport->rect().contains(typing));
}

} // namespace
