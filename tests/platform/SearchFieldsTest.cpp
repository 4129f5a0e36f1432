/*
 * Tests SearchFields, which puts search fields into given windows, reports each edit through a
 * callback, and later removes the fields it made. A field sits at a default frame unless given
 * one. In a dialog, Escape first empties the field and only then closes the dialog.
 * RemoveSearchFields deletes the fields that still exist and skips those whose window is gone.
 */
#include "tests/support/QtPrinting.h"
#include "tests/platform/ClearButton.h"
#include "platform/desktop/SearchFields.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace tandrel;

namespace {

class SearchFieldsTest : public ::testing::Test {
protected:
    SearchFields fields;
    QStringList texts;
    // Each reported text is appended to texts, so tests compare the whole sequence of reports.
    std::function<void(const QString&)> Record()
    {
        return [this](const QString& text) { texts << text; };
    }
};

TEST_F(SearchFieldsTest, AFieldForAnotherWindowSitsAtItsTopLeftAndReportsEdits)
{
    QWidget dialog;
    QLineEdit* field = fields.CreateSearchField(&dialog, Record());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(field->parentWidget(), &dialog);
    // The default frame, used when no frame is given.
    EXPECT_EQ(field->geometry(), QRect(20, 10, 240, 24));
    EXPECT_TRUE(field->isClearButtonEnabled());
    const QList<QAction*> marks = field->actions();
    EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [](const QAction* action) {
        // Qt names its own clear action this way; any other action with an icon counts as the
        // search mark.
        return action->objectName() != "_q_qlineeditclearaction" && !action->icon().isNull();
    })) << "a search mark";

    QTest::keyClicks(field, "ab");
    ASSERT_TRUE(test::ClickClearButton(field));
    field->setText("set by the program");

    // Typing reports "a" and "ab", and the clear button reports "". Text set by the program
    // reports nothing.
    EXPECT_EQ(texts, QStringList({"a", "ab", ""}));
}

// In a dialog, as in the project manager and the overdue summary: the first
// Escape empties the search and reports it, the next one closes the dialog.
TEST_F(SearchFieldsTest, EscapeClearsASearchBeforeItClosesTheWindow)
{
    QDialog dialog;
    QLineEdit* field = fields.CreateSearchField(&dialog, Record());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClicks(field, "ab");
    // Clearing the log leaves only what Escape reports.
    texts.clear();

    QTest::keyClick(field, Qt::Key_Escape);

    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(texts, QStringList({""}));
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClick(field, Qt::Key_Escape);

    EXPECT_FALSE(dialog.isVisible());
    // The second Escape rejects the dialog, as Escape in any QDialog does.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(texts, QStringList({""})) << "an empty field reports nothing more";
}

TEST_F(SearchFieldsTest, TakesTheFrameItIsGiven)
{
    QWidget window;
    QLineEdit* field = fields.CreateSearchField(&window, QRect(20, 52, 304, 26), Record());

    EXPECT_EQ(field->geometry(), QRect(20, 52, 304, 26));
}

TEST_F(SearchFieldsTest, RemovingTearsDownLiveFieldsAndSkipsThoseOfClosedWindows)
{
    QWidget kept;
    // QPointer turns null when the field is deleted, which shows whether removal deleted it.
    QPointer<QLineEdit> live = fields.CreateSearchField(&kept, Record());
    auto closed = std::make_unique<QWidget>();
    fields.CreateSearchField(closed.get(), Record());
    // The window and its field are destroyed before removal, which must skip them.
    closed.reset();

    fields.RemoveSearchFields();

    EXPECT_TRUE(live.isNull());
    EXPECT_EQ(kept.findChild<QLineEdit*>(), nullptr);
    // A second removal finds nothing left and is harmless.
    fields.RemoveSearchFields();
}

} // namespace
