/*
 * Reaches the trash through the Housekeeping menu and works it by keyboard alone. Tasks deleted
 * with RunRecordedChange become trash entries; a dialog script queued on the platform fake before
 * RunProgram runs once the trash window opens, records its titles, summary, tab order and
 * undescribed controls, deletes one entry forever and restores the other. After the program ends
 * the test checks the menu, the confirmation text, the task loaded in the editor and the database
 * contents.
 */
#include "tests/app/ProgramFixture.h"

#include "tests/platform/DescribedControls.h"
#include "tests/store/StoreFixtures.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The trash as a person reaches it: from the Housekeeping menu, by the keyboard.
class TrashCommandWindowTest : public ProgramWithTasksFixture {
protected:
    // The loop condition tests the table on every pass, so a null table gives an empty list; only
    // column 0 is read.
    static QStringList Titles(const QTableView* table)
    {
        QStringList titles;
        for (int row = 0; table && row < table->model()->rowCount(); ++row)
            titles.append(table->model()->index(row, 0).data().toString());
        return titles;
    }

    // The objects the keyboard visits from the table on, by Tab.
    static QStringList TabOrderFrom(QWidget* start, int count)
    {
        QStringList order;
        // Follows the focus chain, which in Qt loops back on itself, so count bounds the walk.
        // Only visible widgets that accept Tab focus are kept, by object name.
        for (QWidget* next = start; next && order.size() < count; next = next->nextInFocusChain()) {
            if (next->focusPolicy() & Qt::TabFocus && next->isVisible())
                order.append(next->objectName());
        }
        return order;
    }

    // Matches the top menu by its text including the mnemonic ampersand and lists its items'
    // texts; the result is empty if no such menu exists.
    QStringList HousekeepingItems() const
    {
        QStringList items;
        for (const QAction* menu : platform.window->menuBar()->actions()) {
            if (menu->text() == QLatin1String("House&keeping")) {
                for (const QAction* item : menu->menu()->actions())
                    items.append(item->text());
            }
        }
        return items;
    }
};

TEST_F(TrashCommandWindowTest, TheHousekeepingItemOpensADescribedWindowThatTheKeyboardWorks)
{
    const QString path = folders.DatabaseFile();
    AddTask({.task = QStringLiteral("Milk")});
    AddTask({.task = QStringLiteral("Bread")});
    // Each deletion is recorded as its own change, Milk first, so Bread is the newest trash entry.
    RunRecordedChange(path, QStringLiteral("Delete Task"), {"DELETE FROM tasks WHERE task='Milk'"});
    RunRecordedChange(path, QStringLiteral("Delete Task"), {"DELETE FROM tasks WHERE task='Bread'"});
    // One Yes answer confirms the delete-forever question.
    platform.answers = {MessageAnswer::Yes};
    QStringList items;
    QStringList undescribed;
    QStringList tabOrder;
    QStringList shownFirst;
    QStringList afterDelete;
    QStringList afterRestore;
    QString summary;
    QString editorTitle;

    platform.dialogScripts = {[&] {
        QDialog* trash = Dialog("TrashWindow");
        ASSERT_NE(trash, nullptr);
        trash->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(trash));
        auto* table = In<QTableView>(trash, "TrashList");
        undescribed = UndescribedControls(trash);
        tabOrder = TabOrderFrom(table, 5);
        shownFirst = Titles(table);
        summary = In<QLabel>(trash, "TrashSummaryLabel")->text();

        // Bread, the newest, is selected first.
        QTest::keyClick(table, Qt::Key_Delete);
        // Delete asks the question answered above and removes Bread; Return then restores Milk,
        // and the wait lets the table empty before it is read.
        afterDelete = Titles(table);
        QTest::keyClick(table, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Titles(table).isEmpty(); }));
        afterRestore = Titles(table);
        // Escape closes the trash window so the program can go on to read the editor.
        QTest::keyClick(table, Qt::Key_Escape);
        Settle();
    }};

    RunProgram([&] {
        items = HousekeepingItems();
        // Triggering the item opens the trash window, where the queued script runs.
        Find<QAction>("MenuCommand851")->trigger();
        Settle();
        editorTitle = Title();
    });

    EXPECT_TRUE(items.contains("&Trash...")) << items.join(" | ").toStdString();
    EXPECT_EQ(undescribed, QStringList());
    EXPECT_EQ(tabOrder,
              QStringList({"TrashList", "RestoreButton", "DeleteForeverButton", "EmptyTrashButton", "CloseButton"}));
    EXPECT_EQ(shownFirst, QStringList({"Bread", "Milk"}));
    EXPECT_TRUE(summary.startsWith("2 deleted tasks, taking ")) << summary.toStdString();
    EXPECT_EQ(afterDelete, QStringList{"Milk"});
    EXPECT_EQ(afterRestore, QStringList());
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].text, "Delete “Bread” forever? This cannot be undone.");
    EXPECT_EQ(editorTitle, "Milk") << "the restored task is selected and loaded";
    // Only Milk is left in the tasks table: Bread was removed for good and Milk was put back.
    EXPECT_EQ(FirstColumn(path, "SELECT task FROM tasks"), QStringList{"Milk"});
}

} // namespace
