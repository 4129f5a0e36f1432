/*
 * Drives the restore-from-backup flow through a scripted desktop and checks what a person would
 * see and what ends up on disk. The fixture makes a live database holding one task, "current",
 * creates its backup folder, and fills the window as at start. Each test then puts copies in
 * place, queues the person's dialog actions and message answers, and calls RestoreFromBackup.
 * Checks cover the rows listed, the questions and notices shown, the live database's tasks, the
 * before-restore copy kept, and the refreshed window. Refused restores must leave the live file
 * byte for byte unchanged and keep no copy.
 */
#include "export/BackupContent.h"
#include "export/DatabaseBackups.h"
#include "export/RestoreBackup.h"
#include "list/ProjectSelector.h"
#include "list/RefreshTaskList.h"
#include "state/MainWindowContext.h"
#include "store/DatabaseFile.h"
#include "store/DateTexts.h"
#include "tests/export/ExportFixture.h"
#include "tests/support/ScriptedWindows.h"

#include <QDir>
#include <QTemporaryDir>

#include <vector>

namespace tandrel::test {
namespace {

QStringList Titles(const QString& path)
{
    // Task titles in id order, so lists compare directly.
    return FirstColumn(path, "SELECT task FROM tasks ORDER BY id");
}

class RestoreBackupTest : public ::testing::Test {
protected:
    RestoreBackupTest()
    {
        MakeTaskDatabase(Live());
        state.DatabasePath = Live();
        InsertTask(Live(), {.task = QStringLiteral("current")});
        QDir().mkpath(Folder());
        // The window as it starts: all projects, the whole list.
        FillProjectSelector(context, -1);
        RefreshTaskList(context);
    }

    QString Live() const { return folders.DatabaseFile(); }
    // The backup folder is derived from the live path; see BackupFolder.
    QString Folder() const { return BackupFolder(Live()); }

    // A sound copy of that name in the backup folder, holding those tasks and projects.
    QString PutBackup(const QString& name, const QStringList& titles, const QStringList& projects = {}) const
    {
        // Folder() ends in a slash, so the name is appended directly.
        const QString path = Folder() + name;
        MakeTaskDatabase(path);
        for (const QString& project : projects)
            InsertProject(path, project);
        for (const QString& title : titles)
            InsertTask(path, {.task = title});
        return path;
    }

    void Restore(const std::vector<PersonAction>& actions)
    {
        // RestoreFromBackup takes the queued actions in order. Any left over mean the dialog
        // closed before the test expected, which the check below reports.
        desktop.person.assign(actions.begin(), actions.end());
        RestoreFromBackup(context);
        EXPECT_TRUE(desktop.person.empty()) << desktop.person.size() << " actions were never taken";
    }

    // The one before-restore copy the folder holds.
    QString KeptCopy() const
    {
        // Only before-restore copies match; backups named by time are left out.
        const QStringList kept = QDir(Folder()).entryList({QStringLiteral("before-restore-*.db")}, QDir::Files);
        EXPECT_EQ(kept.size(), 1) << kept.join(u' ').toStdString();
        return Folder() + kept.value(0);
    }

    QList<QStringList> RowCells(const ScriptedRestoreDialog& dialog) const
    {
        QList<QStringList> cells;
        for (const ReportRow& row : dialog.rows)
            cells.append(row.cells);
        return cells;
    }

    UserFolders folders;
    QTemporaryDir exportFolder;
    ApplicationState state;
    ScriptedPlatform desktop{TestWindows::Windowless};
    // The context shares state and the scripted desktop with the code under test, so the tests can
    // read back what the restore changed.
    MainWindowContext context{state, desktop.mainWindow, desktop};
};

TEST_F(RestoreBackupTest, ListsTheBackupsNewestFirstWithTheirCountsAndChecks)
{
    PutBackup(QStringLiteral("tandrel-2025-03-01-08-00-00.db"), {"one", "two"}, {"Work"});
    const QString damaged = PutBackup(QStringLiteral("tandrel-2025-03-04-08-00-00.db"), {});
    for (int more = 0; more < 40; ++more)
        InsertTask(damaged, {.task = QStringLiteral("filler"), .details = QString(3000, u'x')});
    QByteArray bytes = FileBytes(damaged);
    // The midpoint is rounded down to a multiple of 4096 before three such blocks are overwritten.
    // For example, a 200000-byte file gives 100000, which becomes 24 × 4096 = 98304.
    bytes.replace(bytes.size() / 2 / 4096 * 4096, 3 * 4096, QByteArray(3 * 4096, '\xab'));
    WriteFileBytes(damaged, bytes);
    MakeDatabase(Folder() + QStringLiteral("before-restore-2025-03-02-18-30-00.db"),
                 {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"});
    // Not a name of ours: not offered.
    PutBackup(QStringLiteral("my-copy.db"), {"mine"});

    Restore({
        OnRestoreDialog([&](ScriptedRestoreDialog& dialog) {
            const QList<QStringList> cells = RowCells(dialog);
            ASSERT_EQ(cells.size(), 3);
            // The damaged copy is listed with empty counts and a check text that is neither "OK"
            // nor the not-ours text.
            EXPECT_EQ(cells[0].mid(0, 3), (QStringList{"2025-03-04 08:00:00", "", ""}));
            EXPECT_NE(cells[0][3], "OK");
            EXPECT_NE(cells[0][3], NotATandrelDatabase);
            EXPECT_FALSE(cells[0][3].isEmpty());
            // A before-restore name gets a marked time; a copy with a foreign schema shows empty
            // counts and NotATandrelDatabase.
            EXPECT_EQ(cells[1], (QStringList{"2025-03-02 18:30:00 (before a restore)", "", "", NotATandrelDatabase}));
            EXPECT_EQ(cells[2], (QStringList{"2025-03-01 08:00:00", "2", "2", "OK"}));
            // The newest row starts out selected.
            EXPECT_EQ(dialog.selected, 0);
        }),
        CancelRestore(),
    });

    EXPECT_EQ(desktop.messages, QList<ShownMessage>());
    EXPECT_EQ(Titles(Live()), QStringList{"current"});
    // Only the steps from the dialog's making onward are compared; the window is activated after
    // the dialog closes.
    EXPECT_EQ(
        desktop.log.mid(desktop.log.indexOf("restore dialog made")),
        (QStringList{"restore dialog made", "restore dialog runs", "restore dialog closed", "main window activated"}));
}

TEST_F(RestoreBackupTest, RestoresTheChosenBackupOnceConfirmedAndShowsItAsAtStart)
{
    PutBackup(QStringLiteral("tandrel-2025-03-01-08-00-00.db"), {"older"});
    PutBackup(QStringLiteral("tandrel-2025-03-03-08-00-00.db"), {"wanted", "also wanted"}, {"Garden"});
    // The two confirmations take these answers in order: No keeps the dialog open, and Yes
    // restores.
    desktop.answers = {MessageAnswer::No, MessageAnswer::Yes};
    // Clearing the log leaves last() with only the restore's own steps.
    desktop.log.clear();

    // Asked twice: No keeps the dialog open.
    Restore({ChooseBackup(0), ClickRestoreBackup(), ClickRestoreBackup()});

    // The live database now holds the backup's tasks, and the kept copy holds what was live
    // before.
    EXPECT_EQ(Titles(Live()), (QStringList{"wanted", "also wanted"}));
    EXPECT_EQ(Titles(KeptCopy()), QStringList{"current"});
    const QString keptName = QFileInfo(KeptCopy()).fileName();
    const QString question = QStringLiteral("Replace all tasks and projects with the backup of 2025-03-03 08:00:00?\n\r"
                                            "A copy of the current tasks is kept as ")
        + keptName + QStringLiteral(".\n");
    EXPECT_EQ(desktop.messages,
              (QList<ShownMessage>{
                  {"Confirmation", question, MessageKind::Question, false},
                  {"Confirmation", question, MessageKind::Question, false},
                  {"Backup Restored!",
                   "All tasks and projects are now those of the backup of 2025-03-03 08:00:00.\n"
                   "A copy of the tasks before is kept as:\n"
                       + KeptCopy() + "\n",
                   MessageKind::Notice, true},
              }));
    // The selector is rebuilt from the restored database's projects.
    EXPECT_EQ(desktop.mainWindow.projectSelector.projectItems,
              (QStringList{"All Projects", "Default Project", "Garden"}));
    EXPECT_EQ(desktop.mainWindow.taskList.rows.size(), 2);
    EXPECT_EQ(state.TaskRowIds.size(), 2);
    // As at start, the first row is selected and the editor shows that task's title.
    EXPECT_EQ(desktop.mainWindow.taskList.selectedRow, 0);
    EXPECT_EQ(state.SelectedTaskId, state.TaskRowIds.value(0));
    EXPECT_EQ(
        desktop.mainWindow.editor.fields.title,
        FirstColumn(Live(), "SELECT task FROM tasks WHERE id = " + std::to_string(state.SelectedTaskId)).value(0));
    EXPECT_EQ(desktop.log.last(), "main window activated");
}

struct RefusalCase {
    const char* name;
    // The file the person offers, made in folder; and how.
    std::function<QString(const QString& folder)> make;
    bool throughOtherFile;
    const char* refusal;
};

class RefusedRestore : public RestoreBackupTest, public ::testing::WithParamInterface<RefusalCase> { };

TEST_P(RefusedRestore, SaysWhyAndLeavesTheDatabaseByteForByteAsItWas)
{
    // A file offered through the file dialog is made in the export folder; otherwise it is made in
    // the backup folder, where the dialog lists it.
    const QString offered = GetParam().make(GetParam().throughOtherFile ? exportFolder.path() + u'/' : Folder());
    // A truncating checkpoint moves the write-ahead log into the main file and empties the log, so
    // the bytes read here hold all the data and any change would show.
    RunStatement(Live(), "PRAGMA wal_checkpoint(TRUNCATE)");
    const QByteArray before = FileBytes(Live());
    if (GetParam().throughOtherFile)
        desktop.fileAnswers = {offered};

    Restore({GetParam().throughOtherFile ? ClickOtherFile() : ClickRestoreBackup(), CancelRestore()});

    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.messages[0].title, ErrorTitle);
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(desktop.messages[0].text.startsWith(QLatin1String(GetParam().refusal) + offered + u'\n'))
        << desktop.messages[0].text.toStdString();
    EXPECT_TRUE(desktop.messages[0].text.endsWith(QStringLiteral("\n\rNothing was changed.\n")));
    EXPECT_EQ(FileBytes(Live()), before);
    // A refused restore keeps no before-restore copy.
    EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("before-restore-*")}), QStringList());
}

QString MakeForeign(const QString& folder)
{
    const QString path = folder + QStringLiteral("tandrel-2025-03-01-08-00-00.db");
    MakeDatabase(path, {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"});
    return path;
}

QString MakeText(const QString& folder)
{
    const QString path = folder + QStringLiteral("notes.txt");
    WriteFileBytes(path, QByteArray("Shopping list\n").repeated(200));
    return path;
}

QString MakeDamaged(const QString& folder)
{
    const QString path = folder + QStringLiteral("tandrel-2025-03-01-08-00-00.db");
    MakeTaskDatabase(path);
    for (int task = 0; task < 40; ++task)
        InsertTask(path, {.task = QStringLiteral("filler"), .details = QString(3000, u'x')});
    QByteArray bytes = FileBytes(path);
    bytes.replace(bytes.size() / 2 / 4096 * 4096, 3 * 4096, QByteArray(3 * 4096, '\xab'));
    WriteFileBytes(path, bytes);
    return path;
}

// The folder is ignored; the offered path is the one DatabasePath() returns, which the refusal
// below expects to be the task database itself.
QString TheDatabase(const QString&)
{
    return DatabasePath();
}

const char* const NotOurs = "This file is not a Tandrel database:\n";
const char* const FailedCheck = "This backup failed its check and cannot be restored:\n";

INSTANTIATE_TEST_SUITE_P(Files, RefusedRestore,
                         ::testing::Values(RefusalCase{"ForeignBackup", MakeForeign, false, NotOurs},
                                           RefusalCase{"DamagedBackup", MakeDamaged, false, FailedCheck},
                                           RefusalCase{"ForeignOtherFile", MakeForeign, true, NotOurs},
                                           RefusalCase{"TextOtherFile", MakeText, true, NotOurs},
                                           RefusalCase{"DamagedOtherFile", MakeDamaged, true, FailedCheck},
                                           RefusalCase{"TheDatabaseItself", TheDatabase, true,
                                                       "This is the task database itself, which a restore cannot "
                                                       "replace with itself:\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestoreBackupTest, OtherFileRestoresAnyCopyChosen)
{
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("saved.db"));
    MakeTaskDatabase(copy);
    InsertTask(copy, {.task = QStringLiteral("from a stick")});
    // The empty first answer stands for a cancelled file dialog; the second one chooses the copy.
    desktop.fileAnswers = {QString(), copy};
    desktop.answers = {MessageAnswer::Yes};

    // The first file dialog is cancelled, and the dialog stays.
    Restore({ClickOtherFile(), ClickOtherFile()});

    // Both file dialogs open with the same title, no start path, and the same filter.
    EXPECT_EQ(desktop.fileDialogs,
              (QList<ShownFileDialog>(2, {"Restore from Backup", "", "SQLite DB|*.db|All Files|*.*"})));
    EXPECT_EQ(Titles(Live()), QStringList{"from a stick"});
    EXPECT_EQ(Titles(KeptCopy()), QStringList{"current"});
    // The copy's name carries no time, so the question names it by the file's modification time.
    EXPECT_EQ(desktop.messages.value(0).text.section(u'?', 0, 0),
              "Replace all tasks and projects with the backup of " + DateTimeText(QFileInfo(copy).lastModified()));
}

TEST_F(RestoreBackupTest, RestoreWithoutAChosenRowOnlyAsksForOne)
{
    PutBackup(QStringLiteral("tandrel-2025-03-01-08-00-00.db"), {"one"});

    // ChooseBackup(-1) leaves no row selected, so clicking Restore only brings up the notice and
    // the live database stays as it was.
    Restore({ChooseBackup(-1), ClickRestoreBackup(), CancelRestore()});

    EXPECT_EQ(desktop.messages,
              (QList<ShownMessage>{
                  {"No Backup Selected!", "Please choose a backup to restore.\n", MessageKind::Notice, true}}));
    EXPECT_EQ(Titles(Live()), QStringList{"current"});
}

} // namespace
} // namespace tandrel::test
