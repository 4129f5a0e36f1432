/*
 * Tests the attach, detach and download commands against a real task database file on disk, with a
 * windowless scripted platform that records file dialogs, messages, the task list's rows and the
 * editor's attachment line. Every command takes a context built from the application state, the
 * recording window and the platform; Context() sets the selected task just before each call, and a
 * dialog's answer is queued before the command that asks for it. Attached files are checked column
 * by column in the tasks table and against the system md5sum, and downloads byte for byte. The
 * last tests call the whole-file read and write helpers directly for their outcomes and the
 * system's error words.
 */
#include "editor/AttachmentFile.h"
#include "editor/AttachmentTexts.h"
#include "editor/Attachments.h"
#include "store/WholeFile.h"

#include "state/ApplicationState.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Random bytes cover all 256 values, so a round trip tests zero bytes and bytes above 127, not
// only text.
QByteArray RandomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// What the system's own md5sum says of a file.
QString Md5sumOf(const QString& path)
{
    QProcess md5sum;
    // md5sum prints the hash, spaces and the path; section keeps the text before the first space.
    md5sum.start(QStringLiteral("md5sum"), {path});
    EXPECT_TRUE(md5sum.waitForFinished(30000));
    return QString::fromLatin1(md5sum.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}

// Messages are compared whole, kind and last flag included.
const ShownMessage Attached{"Success!", "The file was successfully attached.\n", MessageKind::Notice, true};
const ShownMessage Removed{"Success!", "The file attachment was removed.\n", MessageKind::Notice, true};
const ShownMessage TooLarge{"Error!", "The attachment is too large (a max of 5 MB is allowed).\n", MessageKind::Error,
                            true};

class AttachmentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTaskDatabase(path);
        state.DatabasePath = path;
        // Seeded so a test can tell that a refused command never wrote the attachment line.
        window.editor.attachmentLine = "untouched";
        taskId = InsertTask(path, {});
        ASSERT_TRUE(QDir().mkpath(files));
    }

    void Attach(const QString& chosen)
    {
        // The dialog's answer is queued before the command asks for it.
        desktop.fileAnswers = {chosen};
        AttachFile(Context());
    }

    void Download(const QString& chosen)
    {
        desktop.fileAnswers = {chosen};
        DownloadAttachment(Context());
    }

    // The commands' context with taskId as the selected task.
    MainWindowContext& Context()
    {
        // Set before each command, so changing taskId in a test changes the task the next command
        // acts on.
        state.SelectedTaskId = taskId;
        return context;
    }

    QStringList AttachmentColumns() const
    {
        // The four columns in this order; tests index them 0 to 3, and a NULL column reads back as
        // "<NULL>".
        QStringList columns;
        for (const char* column :
             {"attachment_blob", "attachment_extension", "attachment_checksum", "attachment_filename"})
            columns.append(TaskColumn(path, taskId, QString::fromLatin1(column)));
        return columns;
    }

    UserFolders folders;
    // Members are built in declaration order, so folders exists before path and files are derived
    // from it.
    QString path = folders.DatabaseFile();
    QString files = folders.Root() + "/files";
    qint64 taskId = 0;
    ScriptedPlatform desktop{TestWindows::Windowless};
    RecordingMainWindow& window = desktop.mainWindow;
    ApplicationState state;
    // Binds state, window and platform, all declared above it and so built before it.
    MainWindowContext context{state, desktop.mainWindow, desktop};
};

struct RoundTrip {
    const char* name;
    qsizetype size;
    const char* extension;
    const char* line;
};

// Each file goes in and comes out byte for byte, under its name and extension.
TEST_F(AttachmentsTest, FilesRoundTripWithTheirNamesAndExtensions)
{
    // Sizes show in whole KB rounded down: 1 byte gives 0 KB, 2047 bytes gives 1 KB, and 5,120,000
    // bytes is 5000 KB, the largest size accepted. The cases expect the extension after the last
    // dot, except when nothing precedes the dot or the text after it holds a space.
    const RoundTrip cases[] = {
        {"one.bin", 1, "bin", "one.bin (0 KB)"},
        {"Bob's list.txt", 1, "txt", "Bob's list.txt (0 KB)"},
        {"notes", 1, "", "notes (0 KB)"},
        {".hidden", 1, "", ".hidden (0 KB)"},
        {"report. final", 1, "", "report. final (0 KB)"},
        {"archive.tar.gz", 2047, "gz", "archive.tar.gz (1 KB)"},
        {"largest.pdf", 5120000, "pdf", "largest.pdf (5000 KB)"},
    };
    for (const RoundTrip& roundTrip : cases) {
        SCOPED_TRACE(roundTrip.name);
        const QString original = files + "/" + roundTrip.name;
        const QByteArray bytes = RandomBytes(roundTrip.size);
        WriteFileBytes(original, bytes);
        desktop.messages.clear();

        Attach(original);
        EXPECT_EQ(desktop.fileDialogs.last(), (ShownFileDialog{"Select File", "", "All Files|*.*"}));
        EXPECT_EQ(desktop.messages, QList<ShownMessage>{Attached});
        EXPECT_EQ(window.editor.attachmentLine, roundTrip.line);
        EXPECT_TRUE(window.editor.hasAttachment);
        const QStringList stored = AttachmentColumns();
        // The blob is one line of Base64 with at most two padding characters.
        EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9+/]+={0,2}$").match(stored[0]).hasMatch()) << "one line of Base64";
        EXPECT_EQ(stored[1], roundTrip.extension);
        // The stored checksum must equal what md5sum computes for the original.
        EXPECT_EQ(stored[2], Md5sumOf(original));
        EXPECT_EQ(stored[3], roundTrip.name);

        const QString copy = files + "/copy of " + roundTrip.name;
        Download(copy);
        // The save dialog offers the stored file name.
        EXPECT_EQ(desktop.fileDialogs.last(), (ShownFileDialog{"Save Attachment As", roundTrip.name, "All Files|*.*"}));
        EXPECT_EQ(desktop.messages.last(),
                  (ShownMessage{"Success!", "File was saved to: " + copy + "\n", MessageKind::Notice, true}));
        // The copy is compared with the random bytes written first.
        EXPECT_TRUE(FileBytes(copy) == bytes) << "the copy differs from the original";
    }
}

TEST_F(AttachmentsTest, AFileOneByteOverTheLimitIsRefusedAndNothingStored)
{
    const QString original = files + "/big.bin";
    // 5,120,001 bytes, one more than the 5000 × 1024 bytes the message calls 5 MB.
    WriteFileBytes(original, QByteArray(5120001, 'x'));
    Attach(original);
    EXPECT_EQ(desktop.messages, QList<ShownMessage>{TooLarge});
    EXPECT_EQ(AttachmentColumns(), QStringList(4, "<NULL>"));
    EXPECT_EQ(window.editor.attachmentLine, "untouched");
}

// Whatever is chosen that is no whole, regular, readable file of 1 to 5,120,000
// bytes gets its own message, is never waited on, and nothing is stored.
TEST_F(AttachmentsTest, WhatCannotBeAttachedGetsItsOwnMessage)
{
    WriteFileBytes(files + "/empty.txt", {});
    // A named pipe: opening it for reading would wait for a writer, so it must be refused before
    // any read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(files + "/pipe").constData(), 0600), 0);
    struct Refusal {
        QString chosen;
        const char* message;
    };
    // /dev/zero never ends, so it too must be refused by its type rather than by reading.
    QList<Refusal> refusals = {
        {files + "/empty.txt", "The file is empty, so there is nothing to attach.\n"},
        {files + "/gone.txt", "The file could not be found.\n"},
        {files, "A folder cannot be attached. Please choose a file.\n"},
        {files + "/pipe", "Only a regular file can be attached, not a device, pipe or socket.\n"},
        {"/dev/zero", "Only a regular file can be attached, not a device, pipe or socket.\n"},
    };
    // A file that reads shorter than its size says: what is read is not the whole file.
    if (QFile::exists("/sys/kernel/uevent_seqnum"))
        refusals.append(
            Refusal{"/sys/kernel/uevent_seqnum", "The file changed while it was being read. Please try again.\n"});
    // Permissions do not hold back the superuser.
    if (::geteuid() != 0) {
        WriteFileBytes(files + "/secret.txt", "secret");
        // Write-only for the owner, so the read fails although the file exists and is regular.
        QFile::setPermissions(files + "/secret.txt", QFile::WriteOwner);
        refusals.append({files + "/secret.txt", "The file could not be read.\n"});
    }
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.chosen.toStdString());
        desktop.messages.clear();
        // Each refusal shows exactly one error and leaves the columns and the editor line as they
        // were.
        Attach(refusal.chosen);
        EXPECT_EQ(desktop.messages,
                  QList<ShownMessage>{(ShownMessage{"Error!", refusal.message, MessageKind::Error, true})});
        EXPECT_EQ(AttachmentColumns(), QStringList(4, "<NULL>"));
        EXPECT_EQ(window.editor.attachmentLine, "untouched");
    }
}

TEST_F(AttachmentsTest, AttachingReplacesTheFileBeforeAndDetachingLeavesNulls)
{
    WriteFileBytes(files + "/first.txt", "first");
    WriteFileBytes(files + "/second", "second file");
    Attach(files + "/first.txt");
    // The second attach replaces the first whole: the extension becomes empty since "second" has
    // no dot, and blob and checksum are the second file's.
    Attach(files + "/second");
    EXPECT_EQ(AttachmentColumns(),
              (QStringList{QString::fromLatin1(QByteArray("second file").toBase64()), "", Md5sumOf(files + "/second"),
                           "second"}));

    desktop.messages.clear();
    DetachFile(Context());
    EXPECT_EQ(AttachmentColumns(), QStringList(4, "<NULL>"));
    EXPECT_EQ(window.editor.attachmentLine, "No file attached");
    EXPECT_FALSE(window.editor.hasAttachment);
    EXPECT_EQ(desktop.messages, QList<ShownMessage>{Removed});
}

TEST_F(AttachmentsTest, NothingHappensWithoutATaskOrAChosenFile)
{
    // -1 selects no task, so the three commands open no dialog.
    taskId = -1;
    AttachFile(Context());
    DetachFile(Context());
    DownloadAttachment(Context());
    EXPECT_TRUE(desktop.fileDialogs.isEmpty());

    EXPECT_EQ(window.taskList.rows.size(), 1) << "attach and detach refresh the list without a task too";

    taskId = InsertTask(path, {});
    Attach(QString());
    EXPECT_EQ(window.taskList.rows.size(), 2) << "and after a cancel";
    EXPECT_EQ(desktop.fileDialogs.size(), 1);
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_EQ(window.editor.attachmentLine, "untouched");
}

// A write the database refuses is reported with its reason, and never followed by "Success!".
TEST_F(AttachmentsTest, ARefusedWriteIsReportedAndNotCalledASuccess)
{
    WriteFileBytes(files + "/a.txt", "a");
    // The trigger aborts every update on tasks, so attach and detach both fail with its text in
    // their message.
    RunStatement(path, "CREATE TRIGGER refuse BEFORE UPDATE ON tasks BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    Attach(files + "/a.txt");
    DetachFile(Context());
    const ShownMessage refused{"Error!", "Database update failed: disk says no\n", MessageKind::Error, true};
    EXPECT_EQ(desktop.messages, (QList<ShownMessage>{refused, refused}));
    EXPECT_EQ(window.editor.attachmentLine, "untouched");
}

// A database gone from its place is told of as well; the download cannot read it either.
TEST_F(AttachmentsTest, AMissingDatabaseIsReportedByEachCommand)
{
    WriteFileBytes(files + "/a.txt", "a");
    // With the file gone, both writes report a failed update and the download a failed read, all
    // as errors.
    ASSERT_TRUE(QFile::remove(path));
    Attach(files + "/a.txt");
    DetachFile(Context());
    DownloadAttachment(Context());
    ASSERT_EQ(desktop.messages.size(), 3);
    EXPECT_TRUE(desktop.messages[0].text.startsWith("Database update failed: "))
        << desktop.messages[0].text.toStdString();
    EXPECT_TRUE(desktop.messages[1].text.startsWith("Database update failed: "))
        << desktop.messages[1].text.toStdString();
    EXPECT_TRUE(desktop.messages[2].text.startsWith("The attachment could not be read.\n"))
        << desktop.messages[2].text.toStdString();
    for (const ShownMessage& box : desktop.messages)
        EXPECT_EQ(box.kind, MessageKind::Error);
    EXPECT_EQ(window.editor.attachmentLine, "untouched");
}

TEST_F(AttachmentsTest, ATaskDeletedMeanwhileGetsNoSuccess)
{
    WriteFileBytes(files + "/a.txt", "a");
    // The context still selects the old id, so the writes find no row; neither command shows a
    // message.
    RunStatement(path, "DELETE FROM tasks");
    Attach(files + "/a.txt");
    DetachFile(Context());
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_EQ(window.editor.attachmentLine, "untouched");
}

struct StoredForm {
    const char* name;
    std::optional<QString> filename;
    const char* blobExpression;
    const char* extension;
    // The default name the save dialog offers; null when no dialog may open.
    const char* offered;
    // The error shown; null for none.
    const char* error;
};

TEST_F(AttachmentsTest, DownloadTakesOnlyWhatDecodesWhole)
{
    // A null name and no name both offer "Attachment." plus the stored extension. Text that is not
    // Base64, or padding with no data, shows the decode error without a dialog; NULL and empty
    // text show nothing.
    const StoredForm forms[] = {
        {"no name offers Attachment. and the extension", QString(), "'QUJD'", "txt", "Attachment.txt", nullptr},
        {"no name and no extension", std::nullopt, "'QUJD'", "", "Attachment.", nullptr},
        {"not Base64", "a.txt", "'not base64!'", "txt", nullptr, "Failed to decode file attachment data.\n"},
        {"padding alone", "a.txt", "'===='", "txt", nullptr, "Failed to decode file attachment data.\n"},
        {"nothing attached", std::nullopt, "NULL", "", nullptr, nullptr},
        {"an empty text", "a.txt", "''", "txt", nullptr, nullptr},
    };
    for (const StoredForm& form : forms) {
        SCOPED_TRACE(form.name);
        TaskFixture task;
        task.attachmentFilename = form.filename;
        // The blob is given as an SQL expression, so NULL and quoted texts are stored as written.
        taskId = InsertTaskWithAttachment(path, task, form.blobExpression);
        // The extension is set after the insert, by its own statement.
        RunStatement(path,
                     QStringLiteral("UPDATE tasks SET attachment_extension='%1' WHERE id=%2")
                         .arg(QString::fromLatin1(form.extension))
                         .arg(taskId)
                         .toStdString());
        desktop.messages.clear();
        desktop.fileDialogs.clear();
        // A save target only where a dialog is expected; otherwise the answer is null.
        desktop.fileAnswers = {form.offered ? files + "/" + form.name : QString()};
        DownloadAttachment(Context());

        QList<ShownMessage> expected;
        if (form.offered) {
            ASSERT_EQ(desktop.fileDialogs.size(), 1);
            EXPECT_EQ(desktop.fileDialogs[0].defaultName, form.offered);
            // The saved bytes must be what the stored Base64 decodes to.
            EXPECT_EQ(FileBytes(files + "/" + form.name), "ABC");
            expected.append(
                {"Success!", "File was saved to: " + files + "/" + form.name + "\n", MessageKind::Notice, true});
        } else {
            EXPECT_TRUE(desktop.fileDialogs.isEmpty());
            // Leaves no answer queued for the next form.
            desktop.fileAnswers.clear();
        }
        if (form.error)
            expected.append({"Error!", form.error, MessageKind::Error, true});
        EXPECT_EQ(desktop.messages, expected);
    }
}

// The copy is written beside its target and takes its name only when whole: a
// target that cannot be made is reported, and one that exists is replaced entire.
// A file that cannot be read or written carries the file system's words for
// what stood in the way; a file refused for its type or size needs none.
TEST_F(AttachmentsTest, AFileNotReadOrWrittenCarriesTheSystemsReason)
{
    ASSERT_TRUE(QDir().mkpath(files));
    // The reason is the system's error text for the failed open.
    const FileRead missing = ReadWholeRegularFile(files + "/missing.txt", MaxAttachmentSize);
    EXPECT_EQ(missing.outcome, FileReadOutcome::Missing);
    EXPECT_EQ(missing.reason, "No such file or directory");
    const FileRead folder = ReadWholeRegularFile(files, MaxAttachmentSize);
    // A folder is refused for its type, so it carries no reason.
    EXPECT_EQ(folder.outcome, FileReadOutcome::Folder);
    EXPECT_EQ(folder.reason, QString());

    // The parent folder does not exist, so the write fails with the system's words.
    const Outcome written = WriteFileWhole(files + "/gone/copy.txt", "bytes");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.Error().text, "No such file or directory");
}

TEST_F(AttachmentsTest, ASavedCopyIsAlwaysWhole)
{
    WriteFileBytes(files + "/a.txt", "new content");
    Attach(files + "/a.txt");
    desktop.messages.clear();

    // A path below a regular file cannot be created; the error names the target.
    const QString impossible = files + "/a.txt/inside.txt";
    Download(impossible);
    EXPECT_EQ(desktop.messages,
              QList<ShownMessage>{(ShownMessage{"Error!", "The file could not be saved to: " + impossible + "\n",
                                                MessageKind::Error, true})});

    const QString existing = files + "/existing.txt";
    // 100,000 bytes, far longer than the new content, so any leftover tail would show.
    WriteFileBytes(existing, QByteArray(100000, 'o'));
    Download(existing);
    EXPECT_EQ(FileBytes(existing), "new content");
    // Hidden files are listed too, so a temporary copy left under a dot name would appear.
    EXPECT_EQ(QDir(files).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.txt", "existing.txt"}))
        << "no temporary file is left behind";
}

} // namespace
