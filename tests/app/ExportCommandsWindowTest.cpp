/*
 * Runs the File menu's export, database copy and restore items in the main window, then checks the
 * files they write and the messages they show. Choose triggers an item's action by its object
 * name, as a click would, and exported files land in a temporary folder made for each test. File
 * dialogs take their answers from platform.fileAnswers in order, and message boxes are read back
 * as title and text.
 */
#include "export/DatabaseBackups.h"
#include "tests/app/ProgramFixture.h"
#include "tests/store/StoreFixtures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class ExportCommandsWindowTest : public ProgramWithTasksFixture {
protected:
    QString Target(const char* name) const { return exportFolder.filePath(QLatin1String(name)); }

    // Chooses a File menu item as the person does; a disabled item does nothing.
    void Choose(int command) const
    {
        // Triggering a disabled QAction does nothing, so this also covers items that are off.
        Find<QAction>(qPrintable(QStringLiteral("MenuCommand%1").arg(command)))->trigger();
        Settle();
    }

    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const ShownMessage& message : platform.messages)
            texts.append(message.title + QStringLiteral(": ") + message.text);
        return texts;
    }

    QTemporaryDir exportFolder;
};

TEST_F(ExportCommandsWindowTest, TheFileMenuExportsTheShownProjectAndCopiesTheDatabase)
{
    const qint64 work = AddProject(QStringLiteral("Work"));
    AddTask({.task = QStringLiteral("Home task")});
    AddTask({.projectId = work, .task = QStringLiteral("Work task")});
    AddTask({.projectId = work, .task = QStringLiteral("Second work task")});
    // One answer for each dialog, taken in the order in which the three items below are chosen.
    platform.fileAnswers = {Target("all.csv"), Target("work.json"), Target("copy.db")};

    RunProgram([&] {
        Choose(203);
        // Picking the project before the second export limits that export to the shown project's
        // two tasks; the first export, made with all projects shown, wrote three.
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Work"));
        Choose(204);
        Choose(205);
    });

    EXPECT_EQ(FileBytes(Target("all.csv")).count('\n'), 4) << "the header and three tasks";
    const QJsonArray workTasks = QJsonDocument::fromJson(FileBytes(Target("work.json"))).array();
    ASSERT_EQ(workTasks.size(), 2);
    EXPECT_EQ(workTasks[0].toObject()[QStringLiteral("task")].toString(), QStringLiteral("Work task"));
    EXPECT_EQ(FirstColumn(Target("copy.db"), "SELECT COUNT(*) FROM tasks"), QStringList{QStringLiteral("3")});
    EXPECT_EQ(MessageTexts(),
              (QStringList{
                  QStringLiteral("Export Complete!: 3 Task(s) were exported to CSV:\n") + Target("all.csv") + "\n",
                  QStringLiteral("Export Complete!: 2 Task(s) were exported to JSON:\n") + Target("work.json") + "\n",
                  QStringLiteral("Success!: Task database backup created at:\n") + Target("copy.db") + "\n"}));
    EXPECT_EQ(platform.sounds, QList<SystemSound>{SystemSound::Attention});
}

// A project another program stored with the id 0 is still one project, not "All Projects".
TEST_F(ExportCommandsWindowTest, AProjectWhoseIdIsZeroExportsOnlyItsTasks)
{
    // Inserted with plain SQL, since the id 0 is set by hand.
    RunStatement(folders.DatabaseFile(), "INSERT INTO projects (id, name) VALUES (0, 'Zero')");
    // Pinned, the task comes first in the list and is the one the editor loads.
    AddTask({.projectId = 0, .task = QStringLiteral("Zero task"), .pinned = 1});
    AddTask({.task = QStringLiteral("Home task")});
    platform.fileAnswers = {Target("zero.json"), Target("zero.csv")};

    RunProgram([&] {
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Zero"));
        // Both exports run with Zero picked, and each must take only that project's one task, not
        // treat the id 0 as all projects.
        Choose(204);
        Choose(203);
    });

    const QJsonArray zeroTasks = QJsonDocument::fromJson(FileBytes(Target("zero.json"))).array();
    ASSERT_EQ(zeroTasks.size(), 1);
    EXPECT_EQ(zeroTasks[0].toObject()[QStringLiteral("task")].toString(), QStringLiteral("Zero task"));
    EXPECT_EQ(FileBytes(Target("zero.csv")).count('\n'), 2) << "the header and the one task";
}

TEST_F(ExportCommandsWindowTest, TheItemsAreDisabledAndDoNothingWhileTheListIsEmpty)
{
    QList<bool> enabled;
    RunProgram([&] {
        // No tasks were added, so the list is empty; each item is read and then chosen anyway.
        for (const int command : {203, 204, 205}) {
            enabled.append(Find<QAction>(qPrintable(QStringLiteral("MenuCommand%1").arg(command)))->isEnabled());
            Choose(command);
        }
    });
    EXPECT_EQ(enabled, QList<bool>({false, false, false}));
    EXPECT_TRUE(platform.fileDialogs.isEmpty());
    EXPECT_TRUE(platform.messages.isEmpty());
}

// From the keyboard alone: the File menu, its item, the first backup and Return.
TEST_F(ExportCommandsWindowTest, RestoreFromBackupIsReachedByKeyboardAndFillsTheWindowAgain)
{
    AddTask({.task = QStringLiteral("Home task")});
    const QString folder = BackupFolder(folders.DatabaseFile());
    QDir().mkpath(folder);
    // The date in the backup's file name is what the dialog's first row shows: 2025-03-01
    // 08:00:00.
    const QString backup = folder + QStringLiteral("tandrel-2025-03-01-08-00-00.db");
    MakeTaskDatabase(backup);
    InsertProject(backup, QStringLiteral("Garden"));
    InsertTask(backup, {.task = QStringLiteral("Restored task")});
    // The single Yes answers the message box the restore shows.
    platform.answers = {MessageAnswer::Yes};
    QString firstRowDate;
    // Runs when the restore dialog opens: it waits for the backup table to take the focus, then
    // presses Return there without the mouse.
    platform.dialogScripts = {[&] {
        QDialog* dialog = Dialog("RestoreBackupDialog");
        auto* table = In<QTableView>(dialog, "BackupList");
        ASSERT_TRUE(QTest::qWaitFor([&] { return table->hasFocus(); }));
        firstRowDate = table->model()->index(0, 0).data().toString();
        QTest::keyClick(table, Qt::Key_Return);
    }};
    QString itemCaption;
    QStringList projects;
    qsizetype rows = 0;
    QString title;

    RunProgram([&] {
        itemCaption = Find<QAction>("MenuCommand848")->text();
        // Alt+F opens the File menu, and R is the item's accelerator, marked by the & in its
        // caption.
        PressKeys(Qt::Key_F, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
        Settle();
        projects = Items(Find<QComboBox>("ProjectSelector"));
        rows = Rows().size();
        title = Title();
    });

    EXPECT_EQ(itemCaption, "&Restore from Backup...");
    // Empty means the dialog script ran.
    EXPECT_TRUE(platform.dialogScripts.empty());
    EXPECT_EQ(firstRowDate, "2025-03-01 08:00:00");
    // The live database now holds only the backup's one task.
    EXPECT_EQ(FirstColumn(folders.DatabaseFile(), "SELECT task FROM tasks"), QStringList{"Restored task"});
    EXPECT_EQ(projects, (QStringList{"All Projects", "Default Project", "Garden"}));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(title, "Restored task");
    // value(1) is the second message shown; value gives an empty message if fewer were shown, so
    // the check fails rather than crashes.
    EXPECT_EQ(platform.messages.value(1).title, "Backup Restored!");
}

} // namespace
