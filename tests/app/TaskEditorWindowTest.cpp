/*
 * Drives the task editor window end to end. Each test seeds tasks in the database file with
 * AddTask or raw SQL, then runs the program with a callback that reads and edits widgets found by
 * object name. Afterwards it checks the stored columns, the sounds played and the messages shown.
 * Seeding happens before RunProgram, and Stored, StoredHex and FirstColumn read the file only
 * after the callback returns. The RoundTrip table drives a parameterised suite in which StoreBytes
 * writes raw bytes and a save without edits must leave them unchanged. Other tests cover completed
 * tasks, the details and tags limits, odd stored values and reads that fail.
 */
#include "tests/app/ProgramFixture.h"
#include "tests/store/StoreFixtures.h"
#include "tests/support/ProcessStatus.h"
#include "editor/ShowField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Fixture whose accessors look each editor widget up by object name on every call, so a test
// always gets the widget currently on show.
class TaskEditorWindowTest : public ProgramWithTasksFixture {
protected:
    QLineEdit* TitleField() const { return Find<QLineEdit>("TaskTitleField"); }
    QComboBox* StatusSelector() const { return Find<QComboBox>("StatusSelector"); }
    QComboBox* PrioritySelector() const { return Find<QComboBox>("PrioritySelector"); }
    QPlainTextEdit* DetailsEditor() const { return Find<QPlainTextEdit>("DetailsEditor"); }
    QLabel* DetailsLabel() const { return Find<QLabel>("DetailsLabel"); }
    QLineEdit* WebLinkField() const { return Find<QLineEdit>("WebLinkField"); }
    QDateEdit* DueDatePicker() const { return Find<QDateEdit>("DueDatePicker"); }
    QCheckBox* CalendarBox() const { return Find<QCheckBox>("AddToCalendarCheckbox"); }
    QPushButton* SaveButton() const { return Find<QPushButton>("SaveChangesButton"); }
    // The tags field is a composite widget, so its text input is its first QLineEdit child; this
    // returns null when the composite is not found.
    QLineEdit* TagsInput() const
    {
        auto* field = Find<QWidget>("TagsField");
        return field ? field->findChild<QLineEdit*>() : nullptr;
    }

    // Replaces a text field's contents as a person would: select all, type.
    static void Retype(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        field->insert(text);
    }
};

// Checks that every column reaches its widget, and that a save writes each editable field back
// while untouched columns keep their values.
TEST_F(TaskEditorWindowTest, EveryColumnGoesIntoTheEditorAndASaveWritesEachBack)
{
    // Creates a second project so that projectId 2 names an existing row.
    InsertProject(folders.DatabaseFile(), QStringLiteral("Home"));
    // The title mixes quotes, a percent sign, an underscore, right-to-left letters and an emoji,
    // covering both SQL and text escaping.
    const qint64 id = AddTask({.projectId = 2,
                               .task = QStringLiteral("Bob's \"50%\" task_1 \u05E9\u05DC\u05D5\u05DD \U0001F600"),
                               .category = QStringLiteral("old category"),
                               .status = QStringLiteral("Active"),
                               .details = QStringLiteral("first line\nsecond line"),
                               .notes = QStringLiteral("kept notes"),
                               .link = QStringLiteral("https://example.org/a?b=c"),
                               .attachmentFilename = QStringLiteral("plan.pdf"),
                               .priority = QStringLiteral("High"),
                               .creationDate = QStringLiteral("2025-05-06 07:08:09"),
                               .dueDate = QStringLiteral("2026-12-24"),
                               .completionDate = QStringLiteral("2026-01-02 03:04:05"),
                               .addToCalendar = 0,
                               .tags = QStringLiteral("home,urgent"),
                               .pinned = 1});
    QStringList shown;

    // Reads the widgets before any edit, so the shown list is what the load produced.
    RunProgram([&] {
        shown = {TitleField()->text(),
                 StatusSelector()->currentText(),
                 DetailsEditor()->toPlainText(),
                 WebLinkField()->text(),
                 PrioritySelector()->currentText(),
                 DueDatePicker()->date().toString(Qt::ISODate),
                 platform.window->Editor().Fields().tags.join('|'),
                 Find<QLabel>("AttachmentLabel")->text(),
                 Find<QPushButton>("PinTaskButton")->text()};

        Retype(TitleField(), QStringLiteral("It's 100% done_ \u05E9\U0001F600"));
        DetailsEditor()->setPlainText(QStringLiteral("new details with 'quotes'"));
        Retype(WebLinkField(), QStringLiteral("https://example.com"));
        PrioritySelector()->setCurrentText(QStringLiteral("Low"));
        DueDatePicker()->setDate(QDate(2027, 3, 4));
        CalendarBox()->setChecked(false);
        // Leading and trailing spaces and an empty token check that the save trims each tag and
        // drops empties, giving "work,Later".
        ShowField(platform.window->Editor(), &EditorFields::tags,
                  {QStringLiteral(" work "), QStringLiteral(""), QStringLiteral("Later")});
        ClickSave();
    });

    EXPECT_EQ(shown,
              QStringList({QStringLiteral("Bob's \"50%\" task_1 \u05E9\u05DC\u05D5\u05DD \U0001F600"), "Active",
                           "first line\nsecond line", "https://example.org/a?b=c", "High", "2026-12-24", "home|urgent",
                           QStringLiteral("\U0001F4CE Attachment: plan.pdf"), "Unpin Task"}));
    EXPECT_EQ(Stored(id, "task"), QStringLiteral("It's 100% done_ \u05E9\U0001F600"));
    // The editor has no category widget, so a save writes an empty category over "old category".
    EXPECT_EQ(Stored(id, "category"), "");
    EXPECT_EQ(Stored(id, "status"), "Active");
    EXPECT_EQ(Stored(id, "details"), "new details with 'quotes'");
    EXPECT_EQ(Stored(id, "link"), "https://example.com");
    EXPECT_EQ(Stored(id, "priority"), "Low");
    EXPECT_EQ(Stored(id, "tags"), "work,Later");
    EXPECT_EQ(Stored(id, "add_to_calendar"), "0");
    EXPECT_EQ(Stored(id, "due_date"), "2027-03-04");
    EXPECT_EQ(Stored(id, "creation_date"), "2025-05-06 07:08:09");
    // The status stays Active, so the stored completion date is cleared to NULL even though the
    // status itself was not edited.
    EXPECT_EQ(Stored(id, "completion_date"), "<NULL>") << "Active clears the completion date";
    // The pinned, notes, project and attachment columns are not editable here; the save must leave
    // them as stored.
    EXPECT_EQ(Stored(id, "pinned"), "1");
    EXPECT_EQ(Stored(id, "notes"), "kept notes");
    EXPECT_EQ(Stored(id, "project_id"), "2");
    EXPECT_EQ(Stored(id, "attachment_filename"), "plan.pdf");
    EXPECT_EQ(platform.sounds, QList<SystemSound>({SystemSound::Saved}));
}

// A stored value that a save without edits must write back byte for byte.
struct RoundTrip {
    const char* name;
    const char* column;
    // Raw bytes, possibly not UTF-8, that StoreBytes writes into the column unchanged.
    QByteArray stored;
    // What the details counter reads once the task is loaded.
    const char* counter;
};

// A no-break space, CR LF, U+2028, U+2029 and a lone CR between letters: the
// characters a plain-text reading of a text field rewrites.
const QByteArray RewrittenCharacters = QByteArray::fromHex("78C2A0790D0A7AE280A877E280A9760D71");

// Bytes that are not UTF-8, each read as U+FFFD: a byte never used in it, an
// overlong form of "/" and a UTF-16 surrogate written as a character.
const QByteArray UnusedByte = QByteArray::fromHex("FF");
const QByteArray OverlongSlash = QByteArray::fromHex("C0AF");
const QByteArray EncodedSurrogate = QByteArray::fromHex("EDA080");

// The counter is 4096 minus the details length. In "DetailsEndingInBlankLines", tab, "first", two
// CR LF pairs, LF and CR make 12 characters, so it reads 4,084. Each CR LF counts as two
// characters. The limit row is 4094 letters plus CR LF, exactly 4096 characters, so the counter
// reads 0. Rows that store into other columns leave the details empty, so they read 4,096. The
// invalid-byte rows imply one U+FFFD per bad byte: x, two bytes, y is four characters, giving
// 4,092.
const RoundTrip RoundTrips[] = {
    {"DetailsWithRewrittenCharacters", "details", RewrittenCharacters, "Details\n(4,084 chars)"},
    {"DetailsEndingInBlankLines", "details", "\tfirst\r\n\r\n\n\r", "Details\n(4,084 chars)"},
    {"DetailsWithFrameMarkAndEmoji", "details",
     "a\xEF\xB7\x90"
     "b\xF0\x9F\x98\x80",
     "Details\n(4,091 chars)"},
    {"DetailsOfExactlyTheLimit", "details", QByteArray(4094, 'd') + "\r\n", "Details\n(0 chars)"},
    {"TitleWithRewrittenCharacters", "task", "Call" + RewrittenCharacters + "\tnow", "Details\n(4,096 chars)"},
    {"LinkWithRewrittenCharacters", "link", "https://example.org/" + RewrittenCharacters, "Details\n(4,096 chars)"},
    {"TitleWithUnusedByte", "task", "x" + UnusedByte + "y", "Details\n(4,096 chars)"},
    {"TitleWithOverlongSlash", "task", "x" + OverlongSlash + "y", "Details\n(4,096 chars)"},
    {"TitleWithEncodedSurrogate", "task", "x" + EncodedSurrogate + "y", "Details\n(4,096 chars)"},
    {"DetailsWithUnusedByte", "details", "x" + UnusedByte + "y", "Details\n(4,093 chars)"},
    {"DetailsWithOverlongSlash", "details", "x" + OverlongSlash + "y", "Details\n(4,092 chars)"},
    {"DetailsWithEncodedSurrogate", "details", "x" + EncodedSurrogate + "y", "Details\n(4,091 chars)"},
    {"LinkWithUnusedByte", "link", "https://example.org/" + UnusedByte, "Details\n(4,096 chars)"},
    {"LinkWithOverlongSlash", "link", "https://example.org/" + OverlongSlash, "Details\n(4,096 chars)"},
    {"LinkWithEncodedSurrogate", "link", "https://example.org/" + EncodedSurrogate, "Details\n(4,096 chars)"},
    {"TagsWithUnusedByte", "tags", "home,x" + UnusedByte + "y", "Details\n(4,096 chars)"},
    {"TagsWithOverlongSlash", "tags", "home,x" + OverlongSlash + "y", "Details\n(4,096 chars)"},
    {"TagsWithEncodedSurrogate", "tags", "home,x" + EncodedSurrogate + "y", "Details\n(4,096 chars)"},
};

// The value's hex form in the task's column, as SQLite's hex() gives it.
QStringList StoredHex(const QString& databasePath, qint64 id, const char* column)
{
    // hex() and typeof() tell a stored text apart from a blob and expose its exact bytes, for
    // example "78FF79:text". The column name is pasted into the SQL, so only the fixed names used
    // here are passed.
    return FirstColumn(databasePath,
                       "SELECT hex(" + std::string(column) + ") || ':' || typeof(" + column
                           + ") FROM tasks WHERE id=" + std::to_string(id));
}

// Puts bytes into the task's column as a text, whether or not they are UTF-8.
void StoreBytes(const QString& databasePath, qint64 id, const char* column, const QByteArray& bytes)
{
    // Casting a hex blob literal to TEXT stores the bytes as a text value without any UTF-8 check;
    // that is how invalid sequences get into the column.
    RunStatement(databasePath,
                 "UPDATE tasks SET " + std::string(column) + "=CAST(X'" + bytes.toHex().toStdString()
                     + "' AS TEXT) WHERE id=" + std::to_string(id));
}

class RoundTripTest : public TaskEditorWindowTest, public ::testing::WithParamInterface<RoundTrip> { };

TEST_P(RoundTripTest, SavingWithoutEditsWritesBackWhatIsStored)
{
    // The expected counters use the US group separator, as in "4,084", so the default locale is
    // fixed before the program starts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const RoundTrip& trip = GetParam();
    // A task with default columns: its empty details keep the counter at 4,096 unless this row
    // writes into the details.
    const qint64 id = AddTask({});
    StoreBytes(folders.DatabaseFile(), id, trip.column, trip.stored);
    QString counter;

    RunProgram([&] {
        counter = DetailsLabel()->text();
        // The save is sent as Ctrl+S with no field touched, so every field takes the unedited
        // path.
        PressKeys(Qt::Key_S, Qt::ControlModifier);
    });

    // Without a Saved sound the hex check below could pass just because nothing was written.
    EXPECT_EQ(platform.sounds, QList<SystemSound>({SystemSound::Saved})) << "the save ran";
    EXPECT_EQ(StoredHex(folders.DatabaseFile(), id, trip.column),
              QStringList{QString::fromLatin1(trip.stored.toHex().toUpper()) + ":text"});
    EXPECT_EQ(counter, trip.counter);
}

INSTANTIATE_TEST_SUITE_P(StoredValues, RoundTripTest, ::testing::ValuesIn(RoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// An edited field is written as the editor shows it, a U+FFFD where the
// stored bytes were not UTF-8; the fields left alone keep their bytes.
TEST_F(TaskEditorWindowTest, EditedFieldsAreSavedAsShownAndTheOthersKeepTheirBytes)
{
    const qint64 id = AddTask({});
    // Every editable text column gets the invalid byte FF between x and y.
    for (const char* column : {"task", "details", "link", "tags"})
        StoreBytes(folders.DatabaseFile(), id, column, "x" + UnusedByte + "y");

    RunProgram([&] {
        // Moves the cursor to the end so that the typed "!" is appended after the replacement
        // character.
        TitleField()->end(false);
        QTest::keyClicks(TitleField(), QStringLiteral("!"));
        EditorView& editor = platform.window->Editor();
        // Appends a tag through ShowField, so the tags count as edited and are written from their
        // shown form.
        ShowField(editor, &EditorFields::tags, editor.Fields().tags + QStringList{QStringLiteral("new")});
        ClickSave();
    });

    EXPECT_EQ(Stored(id, "task"), QStringLiteral(u"x\uFFFDy!"));
    EXPECT_EQ(Stored(id, "tags"), QStringLiteral(u"x\uFFFDy,new"));
    // The edited title is stored as valid UTF-8: EFBFBD is U+FFFD, in place of the original FF.
    EXPECT_EQ(StoredHex(folders.DatabaseFile(), id, "task"), QStringList{"78EFBFBD7921:text"});
    for (const char* column : {"details", "link"})
        EXPECT_EQ(StoredHex(folders.DatabaseFile(), id, column), QStringList{"78FF79:text"}) << column;
}

// Once a person edits the details, the save stores what the editor shows:
// every line break a line feed, every other character as it stands.
TEST_F(TaskEditorWindowTest, EditedDetailsAreSavedAsEdited)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Stores the rewritten characters as text through AddTask, so the details load with the CR LF
    // and lone CR described above.
    const qint64 id = AddTask({.details = QString::fromUtf8(RewrittenCharacters)});
    QStringList counters;

    RunProgram([&] {
        // Types at the end so that the earlier characters stay where they were loaded.
        DetailsEditor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(DetailsEditor(), QStringLiteral("ab"));
        // After typing, the counter counts the text as the editor holds it, which is one character
        // fewer than the stored text plus two.
        counters.append(DetailsLabel()->text());
        QTest::keyClick(DetailsEditor(), Qt::Key_Backspace);
        QTest::keyClick(DetailsEditor(), Qt::Key_Backspace);
        // With both typed letters removed, the counter returns to the stored text's count, not the
        // edited form's.
        counters.append(DetailsLabel()->text());
        QTest::keyClicks(DetailsEditor(), QStringLiteral("?"));
        ClickSave();
    });

    EXPECT_EQ(counters, QStringList({"Details\n(4,083 chars)", "Details\n(4,084 chars)"}))
        << "typed and taken back, the text is the stored one again";
    // Once edited, the saved text follows the editor: the no-break space and U+2028 stay, while CR
    // LF, U+2029 and the lone CR each become a line feed.
    EXPECT_EQ(Stored(id, "details"), QString::fromUtf8("x\u00A0y\nz\u2028w\nv\nq?"));
}

TEST_F(TaskEditorWindowTest, ACompletedTaskIsReadOnlyAndSavingItChangesNothing)
{
    const qint64 id = AddTask({.task = QStringLiteral("Finished work"),
                               .status = QStringLiteral("Completed"),
                               .details = QStringLiteral("done"),
                               .completionDate = QStringLiteral("2026-02-03 04:05:06")});
    QList<bool> enabled;

    RunProgram([&] {
        // The order matches the expected list below: every control except the status selector, the
        // last entry, is disabled.
        enabled = {TitleField()->isEnabled(),
                   PrioritySelector()->isEnabled(),
                   DetailsEditor()->isEnabled(),
                   WebLinkField()->isEnabled(),
                   DueDatePicker()->isEnabled(),
                   CalendarBox()->isEnabled(),
                   SaveButton()->isEnabled(),
                   Find<QWidget>("TagsField")->isEnabled(),
                   Find<QPushButton>("CopyTaskButton")->isEnabled(),
                   Find<QPushButton>("PinTaskButton")->isEnabled(),
                   StatusSelector()->isEnabled()};
        // setText bypasses the disabled state, so the save must refuse on the task's state rather
        // than rely on the widgets.
        TitleField()->setText(QStringLiteral("Changed behind the lock"));
        // Both the shortcut and the button are tried; neither may write or play a sound.
        QTest::keyClick(platform.window, Qt::Key_S, Qt::ControlModifier);
        ClickSave();
    });

    EXPECT_EQ(enabled, QList<bool>({false, false, false, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(Stored(id, "task"), "Finished work");
    EXPECT_EQ(Stored(id, "completion_date"), "2026-02-03 04:05:06");
    EXPECT_TRUE(platform.sounds.isEmpty());
}

TEST_F(TaskEditorWindowTest, SavingCompletedStampsTheCompletionDateAndAMissingCreationDateIsFilled)
{
    // nullopt leaves the creation date NULL, while an empty QString stores an empty text; the save
    // must fill both.
    const qint64 noCreation = AddTask({.task = QStringLiteral("A"), .creationDate = std::nullopt});
    const qint64 emptyCreation = AddTask({.task = QStringLiteral("B"), .creationDate = QString()});
    // The format is fixed width and zero padded, so comparing strings orders times correctly and
    // before and after bound any stamp made in between.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    RunProgram([&] {
        for (int row = 0; row < 2; ++row) {
            // Row 0 is taken to be noCreation and row 1 emptyCreation, in insertion order.
            SelectRow(row);
            if (row == 1)
                StatusSelector()->setCurrentText(QStringLiteral("Completed"));
            ClickSave();
        }
    });

    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const qint64 id : {noCreation, emptyCreation}) {
        EXPECT_GE(Stored(id, "creation_date"), before);
        EXPECT_LE(Stored(id, "creation_date"), after);
    }
    // The first task was saved with its default status, so it gets a creation date and no
    // completion date.
    EXPECT_EQ(Stored(noCreation, "completion_date"), "<NULL>");
    EXPECT_GE(Stored(emptyCreation, "completion_date"), before);
    EXPECT_LE(Stored(emptyCreation, "completion_date"), after);
    EXPECT_EQ(Stored(emptyCreation, "status"), "Completed");
}

TEST_F(TaskEditorWindowTest, NewMarkerIsShownAndDroppedBySavingAndEmptyDueDateSavesAsNoDueDate)
{
    // An empty due date loads into the picker as 2038-01-01, and a save stores that day.
    const qint64 id = AddTask({.task = QStringLiteral("[NEW] Call Anna"), .dueDate = QString()});
    QString shownTitle;
    QString shownDay;

    RunProgram([&] {
        shownTitle = TitleField()->text();
        shownDay = DueDatePicker()->date().toString(Qt::ISODate);
        ClickSave();
    });

    // The marker is shown in the title field, yet the save strips it from the stored title.
    EXPECT_EQ(shownTitle, "[NEW] Call Anna");
    EXPECT_EQ(shownDay, "2038-01-01");
    EXPECT_EQ(Stored(id, "task"), "Call Anna");
    EXPECT_EQ(Stored(id, "due_date"), "2038-01-01");
}

// The box asks for a calendar file at the next save: a load clears it for a
// task whose file was written once, and leaves it alone otherwise.
TEST_F(TaskEditorWindowTest, AddToCalendarIsAnActionForTheNextSave)
{
    // The first task already has its calendar file recorded (1); the second does not (0).
    const qint64 written = AddTask({.task = QStringLiteral("A"), .addToCalendar = 1});
    const qint64 fresh = AddTask({.task = QStringLiteral("B"), .addToCalendar = 0});
    QList<bool> boxAfterLoad;

    RunProgram([&] {
        // The first task selected is 'written' (row 0), so the load has cleared the box.
        boxAfterLoad.append(CalendarBox()->isChecked());
        // Ticking the box here is carried into the next load, which shows that a load of a task
        // marked 0 leaves the box alone.
        CalendarBox()->setChecked(true);
        SelectRow(1);
        boxAfterLoad.append(CalendarBox()->isChecked());
        ClickSave();
        // Loading 'written' again clears the box, so its save stores 0.
        SelectRow(0);
        boxAfterLoad.append(CalendarBox()->isChecked());
        ClickSave();
    });

    EXPECT_EQ(boxAfterLoad, QList<bool>({false, true, false}));
    EXPECT_EQ(Stored(fresh, "add_to_calendar"), "1");
    EXPECT_EQ(Stored(written, "add_to_calendar"), "0");
}

TEST_F(TaskEditorWindowTest, DetailsAreCutAt4096AndTheCounterFollows)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // 5000 characters are stored, but the editor loads only the first 4096, so the first counter
    // reads 0.
    const qint64 id = AddTask({.details = QString(5000, QLatin1Char('x'))});
    QStringList labels;
    qsizetype typedLength = 0;

    RunProgram([&] {
        labels.append(DetailsLabel()->text());
        DetailsEditor()->clear();
        labels.append(DetailsLabel()->text());
        // Three letters in an empty editor give 4096 - 3 = 4,093.
        QTest::keyClicks(DetailsEditor(), QStringLiteral("abc"));
        labels.append(DetailsLabel()->text());
        DetailsEditor()->setPlainText(QString(4095, QLatin1Char('y')));
        // With 4095 characters present, only the first z fits; the other two are refused, so the
        // length is 4096 and the counter reads 0.
        QTest::keyClicks(DetailsEditor(), QStringLiteral("zzz"));
        typedLength = DetailsEditor()->toPlainText().size();
        labels.append(DetailsLabel()->text());
        // setPlainText skips key handling, yet the save still cuts the text to 4096 characters.
        DetailsEditor()->setPlainText(QString(5000, QLatin1Char('w')));
        ClickSave();
    });

    EXPECT_EQ(
        labels,
        QStringList({"Details\n(0 chars)", "Details\n(4,096 chars)", "Details\n(4,093 chars)", "Details\n(0 chars)"}));
    EXPECT_EQ(typedLength, 4096);
    EXPECT_EQ(Stored(id, "details"), QString(4096, QLatin1Char('w')));
}

// Details another program made 200,000,000 characters long: the editor
// reads and shows only what it can show or save, so memory stays flat.
TEST_F(TaskEditorWindowTest, HugeDetailsLoadWithFlatMemory)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const qint64 id = AddTask({.task = QStringLiteral("Huge")});
    RunStatement(folders.DatabaseFile(),
                 "UPDATE tasks SET details=printf('%.*c', 200000000, 'x') WHERE id=" + std::to_string(id));
    // The resident size is sampled before the program loads the task and again inside the
    // callback, after the load.
    const qint64 before = ResidentKilobytes();
    qint64 loaded = 0;
    QString shown;
    QString counter;

    RunProgram([&] {
        loaded = ResidentKilobytes();
        shown = DetailsEditor()->toPlainText();
        counter = DetailsLabel()->text();
        ClickSave();
    });

    EXPECT_GT(before, 0);
    // 64 * 1024 kB is 64 MB; reading the whole 200,000,000 characters would go far past that.
    EXPECT_LT(loaded - before, 64 * 1024) << "kB grown by starting with the task loaded";
    EXPECT_EQ(shown, QString(4096, QLatin1Char('x')));
    EXPECT_EQ(counter, "Details\n(0 chars)");
    EXPECT_EQ(Stored(id, "details"), QString(4096, QLatin1Char('x')))
        << "a save stores the cut, as for any longer text";
}

TEST_F(TaskEditorWindowTest, TagsFieldKeepsEightTokensOfTwentyCharactersOnceItChanges)
{
    QStringList twelve;
    // Builds t1 through t12, four tokens over the eight that a save keeps.
    for (int tag = 1; tag <= 12; ++tag)
        twelve.append(QStringLiteral("t%1").arg(tag));
    const qint64 unchanged = AddTask({.task = QStringLiteral("a"), .tags = twelve.join(',')});
    const qint64 typed = AddTask({.task = QStringLiteral("b"), .tags = QStringLiteral("a, ,b,,c")});
    QStringList loadedTwelve;
    QStringList loadedThree;
    QStringList afterTyping;

    RunProgram([&] {
        // The load keeps all twelve tags, but the save writes only the first eight.
        loadedTwelve = platform.window->Editor().Fields().tags;
        ClickSave();
        SelectRow(1);
        loadedThree = platform.window->Editor().Fields().tags;
        // After a, b and c, only five more tokens fit; "nine," is refused, and so is the "x" typed
        // after it.
        QTest::keyClicks(TagsInput(), QStringLiteral("four,five,six,seven,eight,nine,"));
        QTest::keyClicks(TagsInput(), QStringLiteral("x"));
        afterTyping = platform.window->Editor().Fields().tags;
        ClickSave();
    });

    EXPECT_EQ(loadedTwelve, twelve) << "a load applies no limit";
    EXPECT_EQ(Stored(unchanged, "tags"), "t1,t2,t3,t4,t5,t6,t7,t8");
    EXPECT_EQ(loadedThree, QStringList({"a", "b", "c"}));
    EXPECT_EQ(afterTyping, QStringList({"a", "b", "c", "four", "five", "six", "seven", "eight"}));
    EXPECT_EQ(Stored(typed, "tags"), "a,b,c,four,five,six,seven,eight");
}

TEST_F(TaskEditorWindowTest, UnusualStoredValuesLoadWithoutLossAndSaveKeepsTheOtherColumns)
{
    // Every column is NULL, checking that the load copes with missing values and that the save
    // leaves the columns the editor does not own at NULL.
    const qint64 nulls = AddTask({.projectId = std::nullopt,
                                  .task = std::nullopt,
                                  .category = std::nullopt,
                                  .status = std::nullopt,
                                  .details = std::nullopt,
                                  .notes = std::nullopt,
                                  .link = std::nullopt,
                                  .priority = std::nullopt,
                                  .creationDate = std::nullopt,
                                  .dueDate = std::nullopt,
                                  .addToCalendar = std::nullopt,
                                  .tags = std::nullopt,
                                  .pinned = std::nullopt});
    // The status, priority and due date are values the selectors do not offer, and the project id
    // points at no project.
    const qint64 odd = AddTask({.projectId = 99,
                                .task = QStringLiteral("Odd one"),
                                .status = QStringLiteral("Done"),
                                .priority = QStringLiteral("critical"),
                                .dueDate = QStringLiteral("next tuesday")});
    QString oddStatus;
    QString oddPriority;
    QString oddDay;

    RunProgram([&] {
        // The Done task sorts last: row 1.
        SelectRow(1);
        oddStatus = StatusSelector()->currentText();
        oddPriority = PrioritySelector()->currentText();
        oddDay = DueDatePicker()->date().toString(Qt::ISODate);
        ClickSave();
        // Saving the all-NULL task writes its title as an empty text.
        SelectRow(0);
        ClickSave();
    });

    EXPECT_EQ(oddStatus, "Done");
    EXPECT_EQ(oddPriority, "critical");
    // An unreadable due date does not move the picker, so it still shows the day left by the task
    // loaded before it.
    EXPECT_EQ(oddDay, "2038-01-01") << "the day the first task left in the picker stays";
    EXPECT_EQ(Stored(odd, "status"), "Done");
    EXPECT_EQ(Stored(odd, "priority"), "critical");
    EXPECT_EQ(Stored(odd, "due_date"), oddDay) << "an unreadable due date keeps the picker's day";
    EXPECT_EQ(Stored(nulls, "task"), "");
    EXPECT_EQ(Stored(nulls, "notes"), "<NULL>");
    EXPECT_EQ(Stored(nulls, "project_id"), "<NULL>");
}

TEST_F(TaskEditorWindowTest, ATaskThatCannotBeReadIsReportedAndNothingIsWrittenIntoIt)
{
    const qint64 alpha = AddTask({.task = QStringLiteral("Alpha"),
                                  .details = QStringLiteral("Alpha's details"),
                                  .link = QStringLiteral("https://example.org/alpha"),
                                  .priority = QStringLiteral("Low"),
                                  .dueDate = QStringLiteral("2026-01-02"),
                                  .tags = QStringLiteral("a")});
    const qint64 bravo = AddTask({.task = QStringLiteral("Bravo"),
                                  .details = QStringLiteral("Bravo's details"),
                                  .link = QStringLiteral("https://example.org/bravo"),
                                  .priority = QStringLiteral("High"),
                                  .dueDate = QStringLiteral("2026-03-04"),
                                  .tags = QStringLiteral("b")});
    // The columns compared before and after, covering every field that a save or the Ctrl
    // shortcuts could write.
    const char* columns[] = {"task", "status", "details", "link", "priority", "due_date", "tags", "pinned"};
    const auto rowOf = [this, &columns](qint64 id) {
        QStringList values;
        for (const char* column : columns)
            values.append(Stored(id, column));
        return values;
    };
    const QStringList alphaBefore = rowOf(alpha);
    const QStringList bravoBefore = rowOf(bravo);
    const QString file = folders.DatabaseFile();
    qint64 selectedAfterClick = 0;
    bool editorShownAfterClick = true;

    RunProgram([&] {
        // A task must be selected first; otherwise there would be no previous task whose fields
        // could leak into the other row.
        ASSERT_GE(State().SelectedTaskId, 0);
        // The file is away for a moment, as while another program replaces it.
        ASSERT_TRUE(QFile::rename(file, file + ".away"));
        // The row is selected while the file is gone, so the read of task Bravo fails.
        SelectRow(1);
        // The file comes back before the key presses, so any write they attempted would reach the
        // database.
        ASSERT_TRUE(QFile::rename(file + ".away", file));
        selectedAfterClick = State().SelectedTaskId;
        editorShownAfterClick = TitleField()->isVisible();
        // Every command that writes the editor's task, from the keyboard.
        for (const Qt::Key key : {Qt::Key_S, Qt::Key_K, Qt::Key_L, Qt::Key_U})
            PressKeys(key, Qt::ControlModifier);
    });

    // A selection of -1 means the failed read clears the selection instead of keeping the previous
    // task.
    EXPECT_EQ(selectedAfterClick, -1) << "no task is selected whose fields the editor does not show";
    EXPECT_FALSE(editorShownAfterClick) << "nothing editable is left on show";
    ASSERT_GE(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, "Error!");
    // The text is the editor's own line followed by the database driver's error and a trailing
    // newline.
    EXPECT_EQ(platform.messages[0].text, "The Task could not be read.\nunable to open database file\n");
    EXPECT_EQ(rowOf(bravo), bravoBefore) << "one task's fields were written into the other";
    EXPECT_EQ(rowOf(alpha), alphaBefore) << "one task's fields were written into the other";
}

TEST_F(TaskEditorWindowTest, ADatabaseThatDisappearsLeavesNothingToSaveAndNothingBreaks)
{
    AddTask({.task = QStringLiteral("First")});
    AddTask({.task = QStringLiteral("Second")});
    int rowsAfterSave = -1;

    RunProgram([&] {
        // The database file is removed for the rest of the run, so every read and write after it
        // fails.
        RemoveDatabase();
        SelectRow(1);
        ClickSave();
        // The list still holds both rows after the save, showing that the failed save did not
        // reload the list.
        rowsAfterSave = platform.window->TaskList().RowCount();
    });

    EXPECT_EQ(rowsAfterSave, 2) << "a save that did not happen reads nothing back";
    // Exactly one message: the failed read reports itself and the save, with nothing loaded,
    // reports nothing.
    ASSERT_EQ(platform.messages.size(), 1) << "the failed read says so once, and there is nothing to save";
    EXPECT_EQ(platform.messages[0].text, "The Task could not be read.\nunable to open database file\n");
    EXPECT_TRUE(platform.sounds.isEmpty()) << "nothing was saved";
}

} // namespace
