/*
 * Tests the restore-from-backup dialog. It shows backup rows in a four-column table, reports its
 * buttons and keys through RestoreBackupEvents without closing itself, and moves focus in reading
 * order on Tab. Open hands an optional callback to the PersonAtTheDialog loop and runs the dialog.
 * The tests expect the dialog to be shown and modal after Run returns, until Close is called.
 */
#include "platform/desktop/RestoreBackupDialog.h"
#include "tests/platform/DescribedControls.h"
#include "tests/platform/DialogControls.h"
#include "tests/platform/PersonAtTheDialog.h"
#include "tests/support/QtPrinting.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace tandrel;
using tandrel::test::ExpectControls;
using tandrel::test::FindControl;
using tandrel::test::PersonAtTheDialog;

namespace {

// Keeps each reported event by name and in order, so a test can check which events came, how many,
// and in what sequence.
struct RestoreEventLog : RestoreBackupEvents {
    QStringList log;

    void RestoreClicked() override { log << QStringLiteral("RestoreClicked"); }
    void OtherFileClicked() override { log << QStringLiteral("OtherFileClicked"); }
    void CancelClicked() override { log << QStringLiteral("CancelClicked"); }
};

// The second row has empty task and project cells and a failed check, so the table must also hold
// rows with blank cells.
const QList<ReportRow> SomeBackups = {
    {{"2025-03-04 08:00:00", "1,204", "7", "OK"}, std::nullopt},
    {{"2025-03-02 18:30:00 (before a restore)", "", "", "Not a Tandrel database"}, std::nullopt},
};

class RestoreBackupDialogTest : public ::testing::Test {
protected:
    // The callback, if any, acts on the open dialog; with none, the dialog is only opened.
    void Open(std::function<void(QDialog&)> person = nullptr)
    {
        loop.person = std::move(person);
        dialog.Run();
    }

    // The table is found by its object name; the Tab test expects the same name in the focus
    // order.
    QTableView* Table() { return FindControl<QTableView>(dialog, "BackupList"); }

    QMainWindow mainWindow;
    RestoreEventLog events;
    PersonAtTheDialog loop;
    // Declared after the window, the log and the loop, so those are built before the dialog and
    // destroyed after it; the dialog takes them as constructor arguments.
    RestoreBackupDialog dialog{&mainWindow, events, loop};
};

TEST_F(RestoreBackupDialogTest, ShowsTheBackupsInTheirColumnsOverTheMainWindow)
{
    dialog.SetRows(SomeBackups);
    Open();

    EXPECT_EQ(dialog.windowTitle(), "Restore from Backup");
    // Equal minimum and maximum sizes mean the dialog has a fixed size.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "the dialog cannot be resized";
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    ExpectControls(dialog,
                   {
                       {"OtherFileButton", "&Other File...", {10, 305, 120, 25}},
                       {"CancelButton", "Cancel", {380, 305, 100, 25}},
                       {"RestoreButton", "&Restore", {490, 305, 100, 25}},
                   });
    // Because Restore is the default button, Return in the table reports RestoreClicked in the
    // next test.
    EXPECT_TRUE(FindControl<QPushButton>(dialog, "RestoreButton")->isDefault());
    const QAbstractItemModel* model = Table()->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers.append(model->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headers, QStringList({"Date", "Tasks", "Projects", "Check"}));
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 1).data().toString(), "1,204");
    EXPECT_EQ(model->index(1, 3).data().toString(), "Not a Tandrel database");
    // The table's own palette colours the text, light or dark.
    EXPECT_FALSE(model->index(0, 0).data(Qt::ForegroundRole).isValid());
    // No row is selected until SelectRow is called; -1 stands for none.
    EXPECT_EQ(dialog.SelectedRow(), -1);

    dialog.SelectRow(1);
    EXPECT_EQ(dialog.SelectedRow(), 1);
    // Close is the program's way to hide the dialog, and it reports no event, as the empty log
    // shows.
    dialog.Close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(events.log, QStringList());
}

TEST_F(RestoreBackupDialogTest, ReportsEveryButtonAndKeyWithoutClosingItself)
{
    dialog.SetRows(SomeBackups);

    Open([&](QDialog&) {
        // Return reaches the default Restore button and logs the first RestoreClicked.
        QTest::keyClick(Table(), Qt::Key_Return);
        // A mnemonic presses its button the way a click does, which reports once the press has shown.
        QTest::keyClick(Table(), Qt::Key_O, Qt::AltModifier);
        // Waiting for two entries before the next key keeps the logged order the same as the order
        // of the key presses.
        EXPECT_TRUE(QTest::qWaitFor([&] { return events.log.size() == 2; }));
        QTest::keyClick(Table(), Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return events.log.size() == 3; }));
        QTest::keyClick(Table(), Qt::Key_Escape);
        QTest::mouseClick(FindControl<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
        // Closing the window is reported as a third CancelClicked instead of hiding the dialog.
        dialog.close();
    });

    // Expected in key order: Return, Alt+O, Alt+R, Escape, a click on Cancel, and closing the
    // window.
    EXPECT_EQ(events.log,
              QStringList({"RestoreClicked", "OtherFileClicked", "RestoreClicked", "CancelClicked", "CancelClicked",
                           "CancelClicked"}));
    EXPECT_TRUE(dialog.isVisible()) << "only the program closes the dialog";
}

TEST_F(RestoreBackupDialogTest, TabGoesFromTheListThroughTheButtonsInReadingOrder)
{
    dialog.SetRows(SomeBackups);
    QStringList order;

    Open([&](QDialog&) {
        // Five steps visit the four controls and come back to the list, which shows that the order
        // wraps around.
        for (int step = 0; step < 5; ++step) {
            // An empty name is recorded when nothing has focus, so the mismatch shows in the list.
            order.append(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    });

    EXPECT_EQ(order, QStringList({"BackupList", "OtherFileButton", "CancelButton", "RestoreButton", "BackupList"}));
}

TEST_F(RestoreBackupDialogTest, EveryControlHasANameAndATooltip)
{
    // UndescribedControls lists the controls that lack a name or a tooltip; an empty list means
    // every control has both.
    EXPECT_EQ(test::UndescribedControls(&dialog), QStringList());
}

} // namespace
