/*
 * Tests the calendar export of a task's due day. CalendarFileContent builds the event text from a
 * title, a day, a stamp time and a UID, and CalendarFileName turns a title into a file name.
 * WriteCalendarFile writes that file into CalendarFolder() and hands it to the desktop's file
 * opener, while WriteFileInPrivateFolder is the lower step that makes the folder and the file and
 * reports the system's error. A fixed time and UID make the content comparable byte for byte. The
 * fixture's ScriptedPlatform records opened files and shown messages instead of reaching a real
 * desktop, and every fixture test starts and ends with nothing at the folder's path.
 */
#include "editor/CalendarFile.h"

#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Feeds CalendarFileContent so the UID line can be compared exactly; the expected line holds it in
// upper case without braces.
const QUuid FixedUid = QUuid::fromString(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
// Appears as DTSTAMP:20250301T140509, a local date and time with no zone suffix.
const QDateTime FixedNow(QDate(2025, 3, 1), QTime(14, 5, 9));

// One expected event: the inputs plus the four lines that change with them; every other line in
// ExpectedFile is fixed.
struct CalendarCase {
    QString title;
    QDate day;
    // The lines that depend on the title and the day.
    const char* summary;
    const char* description;
    const char* start;
    const char* end;
};

// Lines are joined by CRLF, CLASS:PUBLIC sits between DESCRIPTION and DTSTART, and no CRLF follows
// END:VCALENDAR, so any stray trailing line break fails the comparison.
QByteArray ExpectedFile(const CalendarCase& calendar)
{
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tandrel//EN\r\nCALSCALE:GREGORIAN\r\n"
                      "METHOD:PUBLISH\r\nBEGIN:VEVENT\r\nUID:0F8FAD5B-D9CB-469F-A165-70867728950E\r\n")
        + calendar.summary + "\r\n" + calendar.description + "\r\nCLASS:PUBLIC\r\n" + calendar.start + "\r\n"
        + calendar.end + "\r\nDTSTAMP:20250301T140509\r\nEND:VEVENT\r\nEND:VCALENDAR";
}

TEST(CalendarFileContentTest, IsTheEventLineForLineWithCrLfButAfterTheLast)
{
    // DTEND is always the day after DTSTART, across a month end, a year end and 2024-02-28 to
    // 02-29. Commas, semicolons, backslashes and spaces pass unescaped, each line break (\n or
    // \r\n) becomes the two characters backslash and n, and non-ASCII text stays as UTF-8.
    const CalendarCase cases[] = {
        {"Pay rent", QDate(2025, 3, 9), "SUMMARY:Pay rent Due Date Reminder",
         "DESCRIPTION:Task 'Pay rent' is due on 2025-03-09", "DTSTART;VALUE=DATE:20250309",
         "DTEND;VALUE=DATE:20250310"},
        {"Month end", QDate(2025, 1, 31), "SUMMARY:Month end Due Date Reminder",
         "DESCRIPTION:Task 'Month end' is due on 2025-01-31", "DTSTART;VALUE=DATE:20250131",
         "DTEND;VALUE=DATE:20250201"},
        {"Year end", QDate(2025, 12, 31), "SUMMARY:Year end Due Date Reminder",
         "DESCRIPTION:Task 'Year end' is due on 2025-12-31", "DTSTART;VALUE=DATE:20251231",
         "DTEND;VALUE=DATE:20260101"},
        {"Leap", QDate(2024, 2, 28), "SUMMARY:Leap Due Date Reminder", "DESCRIPTION:Task 'Leap' is due on 2024-02-28",
         "DTSTART;VALUE=DATE:20240228", "DTEND;VALUE=DATE:20240229"},
        {"  Call the bank, then; rest\\ ", QDate(2026, 3, 9),
         "SUMMARY:  Call the bank, then; rest\\  Due Date Reminder",
         "DESCRIPTION:Task '  Call the bank, then; rest\\ ' is due on 2026-03-09", "DTSTART;VALUE=DATE:20260309",
         "DTEND;VALUE=DATE:20260310"},
        {"Line one\nLine two\r\nthree", QDate(2026, 3, 9), "SUMMARY:Line one\\nLine two\\nthree Due Date Reminder",
         "DESCRIPTION:Task 'Line one\\nLine two\\nthree' is due on 2026-03-09", "DTSTART;VALUE=DATE:20260309",
         "DTEND;VALUE=DATE:20260310"},
        {"", QDate(2026, 3, 9), "SUMMARY: Due Date Reminder", "DESCRIPTION:Task '' is due on 2026-03-09",
         "DTSTART;VALUE=DATE:20260309", "DTEND;VALUE=DATE:20260310"},
        {QString::fromUtf8("Café 会议"), QDate(2026, 3, 9), "SUMMARY:Café 会议 Due Date Reminder",
         "DESCRIPTION:Task 'Café 会议' is due on 2026-03-09", "DTSTART;VALUE=DATE:20260309",
         "DTEND;VALUE=DATE:20260310"},
    };
    for (const CalendarCase& calendar : cases) {
        // Names the title in any failure, since all cases share one assertion.
        SCOPED_TRACE(calendar.title.toStdString());
        EXPECT_EQ(CalendarFileContent(calendar.title, calendar.day, FixedNow, FixedUid), ExpectedFile(calendar));
    }
}

TEST(CalendarFileNameTest, KeepsTheTitleButForSpacesSlashesNulAndBidirectionalControls)
{
    // The name is "Task_" + title + ".ics". Spaces, slashes, NUL and each of U+202A to U+202E and
    // U+2066 to U+2069 become one underscore each, while dots and line breaks stay. So
    // "../../etc/passwd" cannot leave the folder, and ".." gives "Task_...ics".
    const std::pair<QString, const char*> names[] = {
        {"Pay rent", "Task_Pay_rent.ics"},
        {"Call the bank", "Task_Call_the_bank.ics"},
        {"", "Task_.ics"},
        {"../../etc/passwd", "Task_.._.._etc_passwd.ics"},
        {"..", "Task_...ics"},
        {QString("a") + QChar(u'\0') + "b", "Task_a_b.ics"},
        {"Line\nbreak", "Task_Line\nbreak.ics"},
        // Each embedding, override and isolate, first to last.
        {QString::fromUtf16(u"a\u202A\u202B\u202C\u202D\u202Eb"), "Task_a_____b.ics"},
        {QString::fromUtf16(u"a\u2066\u2067\u2068\u2069b"), "Task_a____b.ics"},
        {QString::fromUtf16(u"invoice\u202Efdp.exe"), "Task_invoice_fdp.exe.ics"},
        // Their neighbours and the plain marks stay.
        {QString::fromUtf16(u"\u2029\u202F\u2065\u206A\u200E\u200F"), "Task_\u2029\u202F\u2065\u206A\u200E\u200F.ics"},
    };
    for (const auto& [title, name] : names)
        EXPECT_EQ(CalendarFileName(title), name) << title.toStdString();
}

// Works on the real CalendarFolder(); the intrusion tests plant a link or a file at that path, so
// clean-up must cover all three shapes.
class CalendarFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // removeRecursively covers a real directory, and QFile::remove then covers a plain file or
        // link standing where the folder belongs.
        QDir(folder).removeRecursively();
        QFile::remove(folder);
    }
    // Clearing again after the test leaves nothing behind in the runtime location for the next
    // test.
    void TearDown() override { SetUp(); }

    // Hidden and System widen the listing beyond plain visible files, so the count compares
    // everything that landed there.
    QStringList FilesInFolder() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // A request that passes every check: both flags true and a valid day.
    CalendarRequest Ticked(const QString& title) const { return {title, QDate(2026, 3, 9), true, true}; }

    const QString folder = CalendarFolder();
    ScriptedPlatform desktop{TestWindows::Windowless};
};

TEST_F(CalendarFileTest, ATickedSaveWritesThePrivateFileAndHandsItOver)
{
    // The folder must lie under the runtime location; this is checked before anything is written.
    ASSERT_TRUE(folder.startsWith(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/"));
    WriteCalendarFile(desktop, Ticked("Pay rent"));
    // A second save of the same title reuses the same path and must replace the first file.
    WriteCalendarFile(desktop, Ticked("Pay rent"));

    const QString path = folder + "/Task_Pay_rent.ics";
    EXPECT_EQ(desktop.openedFiles, (QStringList{path, path}));
    EXPECT_EQ(FilesInFolder(), QStringList{"Task_Pay_rent.ics"}) << "the second file replaced the first";
    // Owner-only access on the folder; the User flags mirror the Owner ones for the current user.
    EXPECT_EQ(QFileInfo(folder).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
                  | QFile::ExeUser);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(content.contains("\r\nSUMMARY:Pay rent Due Date Reminder\r\n"));
    // Any upper-case UUID matches, because the real call makes its own.
    EXPECT_TRUE(QRegularExpression("\r\nUID:[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\r\n")
                    .match(QString::fromUtf8(content))
                    .hasMatch());
    EXPECT_TRUE(desktop.messages.isEmpty());
}

TEST_F(CalendarFileTest, ADesktopWithoutAnOpenerSaysSoWithoutTheTitle)
{
    // With no opener the file is still written, but one message follows.
    desktop.fileOpenerInstalled = false;
    WriteCalendarFile(desktop, Ticked("Pay rent"));

    ASSERT_EQ(desktop.messages.size(), 1);
    // The text leaves out the title, so nothing the user typed reaches the message.
    EXPECT_EQ(desktop.messages[0].text, "No program could be found to open the calendar file.\n");
    EXPECT_EQ(FilesInFolder(), QStringList{"Task_Pay_rent.ics"}) << "the file stays for the calendar to take";
}

TEST_F(CalendarFileTest, EveryFileHasANewUid)
{
    QStringList uids;
    for (int save = 0; save < 2; ++save) {
        WriteCalendarFile(desktop, Ticked("a"));
        QFile file(folder + "/Task_a.ics");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The capture runs up to the next CR, so it takes the whole UID value.
        const QRegularExpressionMatch uid
            = QRegularExpression("\r\nUID:([^\r]+)\r\n").match(QString::fromUtf8(file.readAll()));
        ASSERT_TRUE(uid.hasMatch());
        uids.append(uid.captured(1));
    }
    EXPECT_NE(uids[0], uids[1]);
}

TEST_F(CalendarFileTest, NothingIsWrittenUnlessTickedWithAnEnabledPickerAndADay)
{
    // Each request fails exactly one condition: one flag or the other false, an invalid day, or
    // 1970-01-01, which counts as no day.
    const CalendarRequest requests[] = {
        {"a", QDate(2026, 3, 9), true, false},
        {"a", QDate(2026, 3, 9), false, true},
        {"a", QDate(), true, true},
        {"a", QDate(1970, 1, 1), true, true},
    };
    for (const CalendarRequest& request : requests)
        WriteCalendarFile(desktop, request);
    // A refused request neither writes, hands over nor warns.
    EXPECT_TRUE(desktop.openedFiles.isEmpty());
    EXPECT_TRUE(FilesInFolder().isEmpty());
    EXPECT_TRUE(desktop.messages.isEmpty());
}

// A title cannot lead the file out of the folder, and a link in the file's
// place is replaced, never written through.
TEST_F(CalendarFileTest, StaysInItsFolderAndNeverFollowsALink)
{
    QTemporaryDir elsewhere;
    // A file outside the folder whose content must survive both saves.
    const QString victim = elsewhere.path() + "/victim.txt";
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    ASSERT_TRUE(QDir().mkpath(folder));
    // The link sits at exactly the name the title "Linked" will produce.
    ASSERT_TRUE(QFile::link(victim, folder + "/Task_Linked.ics"));

    WriteCalendarFile(desktop, Ticked("Linked"));
    // Slashes in this title are flattened by CalendarFileName, so the file lands inside the
    // folder.
    WriteCalendarFile(desktop, Ticked("../../victim"));

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
    // The link itself was replaced by a regular file rather than written through.
    EXPECT_FALSE(QFileInfo(folder + "/Task_Linked.ics").isSymLink());
    // Sorted by name: '.' sorts before 'L', so the flattened name comes first.
    EXPECT_EQ(FilesInFolder(), (QStringList{"Task_.._.._victim.ics", "Task_Linked.ics"}));
    // Nothing new appeared beside the victim.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"victim.txt"});
}

TEST_F(CalendarFileTest, AFolderThatIsNotPrivateGetsTheErrorBox)
{
    QTemporaryDir elsewhere;
    // A link where the folder belongs, and a file where the folder belongs.
    const std::function<void()> intruders[] = {
        [&] { ASSERT_TRUE(QFile::link(elsewhere.path(), folder)); },
        [&] {
            QFile file(folder);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        },
    };
    // SetUp runs before each intruder, because the loop shares one fixture.
    for (const auto& intrude : intruders) {
        SetUp();
        intrude();
        // Clearing first lets the comparison prove exactly one box per attempt.
        desktop.messages.clear();
        WriteCalendarFile(desktop, Ticked("Pay rent"));
        // One box with the error title and text, MessageKind::Error and the fourth field true.
        EXPECT_EQ(desktop.messages,
                  QList<ShownMessage>{
                      (ShownMessage{"Error!", "Could not generate Calendar file!\n", MessageKind::Error, true})});
        EXPECT_TRUE(desktop.openedFiles.isEmpty());
        // The folder's creation did not go through the link: the linked directory stays empty.
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    }
}

// What stood in the way is told in the file system's words.
TEST_F(CalendarFileTest, AFileNotWrittenCarriesTheSystemsReason)
{
    QTemporaryDir elsewhere;
    const struct {
        const char* name;
        std::function<void()> intrude;
        const char* reason;
    } cases[] = {
        {"a link in the folder's place", [&] { ASSERT_TRUE(QFile::link(elsewhere.path(), folder)); },
         "Not a directory"},
        {"a file in the folder's place",
         [&] {
             QFile file(folder);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         "Not a directory"},
    };
    for (const auto& intrusion : cases) {
        SCOPED_TRACE(intrusion.name);
        SetUp();
        intrusion.intrude();
        // On failure the error text is the file system's own message; ENOTDIR reads "Not a
        // directory" for both intrusions.
        const Result<QString> written = WriteFileInPrivateFolder(folder, QStringLiteral("Task_Pay_rent.ics"), "event");
        ASSERT_FALSE(written);
        EXPECT_EQ(written.Error().text, QString::fromUtf8(intrusion.reason));
    }
    // As a control, on a cleared path the same call creates the folder and returns folder + "/" +
    // the name.
    SetUp();
    const Result<QString> written = WriteFileInPrivateFolder(folder, QStringLiteral("Task_Pay_rent.ics"), "event");
    ASSERT_TRUE(written) << written.Error().text.toStdString();
    EXPECT_EQ(*written, folder + QStringLiteral("/Task_Pay_rent.ics"));
}

} // namespace
