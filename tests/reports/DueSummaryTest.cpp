/*
 * Checks the due summary: which tasks the store lists as overdue or due within seven days, how
 * their cells are trimmed and ordered, and how the summary window behaves. The fixture builds a
 * fresh database and adds tasks through Add. Rows reads straight from the store, while Show runs
 * ShowDueSummary through a scripted desktop with queued person actions. Dates are taken relative
 * to the current date, so the expectations hold on any day. CountDueTasks is compared with the
 * listed rows, so the count and the list must agree.
 */
#include "reports/DueSummary.h"

#include "state/ApplicationState.h"
#include "platform/interfaces/MainWindowView.h"
#include "store/DateTexts.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedWindows.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// A day counted from today. Kept away from the seven-day edge, which follows
// SQLite's UTC date and so moves with the time zone.
QString Day(int fromToday)
{
    return DateText(QDate::currentDate().addDays(fromToday));
}

class DueSummaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTaskDatabase(path);
        state.DatabasePath = path;
    }

    // By default this adds an active task in project 1. The due date and status can be left unset
    // with nullopt, which differs from an empty string.
    qint64 Add(const QString& title, std::optional<QString> due,
               std::optional<QString> status = QStringLiteral("Active"), qint64 projectId = 1)
    {
        TaskFixture task;
        task.task = title;
        task.dueDate = due;
        task.status = status;
        task.projectId = projectId;
        return InsertTask(path, task);
    }

    QList<DueSummaryRow> Rows() const
    {
        // Opens its own store on each call, so rows inserted since the last read are seen.
        TaskStore store = OpenedStore(path);
        const Result<QList<DueSummaryRow>> rows = ReadDueSummaryRows(store, QDate::currentDate());
        EXPECT_TRUE(rows.Ok());
        // A failed read is flagged by the expectation above and then yields an empty list.
        return rows.ValueOr(QList<DueSummaryRow>{});
    }

    static QStringList Titles(const QList<DueSummaryRow>& rows)
    {
        QStringList titles;
        for (const DueSummaryRow& row : rows)
            titles.append(row.task);
        return titles;
    }

    // Runs the summary with the person's actions in its window.
    void Show(const std::vector<PersonAction>& actions)
    {
        // Actions are taken in order while the summary runs, and any left over fail the test.
        desktop.person.assign(actions.begin(), actions.end());
        ShowDueSummary(context);
        EXPECT_TRUE(desktop.person.empty()) << desktop.person.size() << " actions were never taken";
    }

    UserFolders folders;
    // Derived from folders, so it must stay declared after it.
    QString path = folders.DatabaseFile();
    ApplicationState state;
    ScriptedPlatform desktop{TestWindows::Windowless};
    MainWindowContext context{state, desktop.mainWindow, desktop};
};

TEST_F(DueSummaryTest, ListsUnfinishedTasksDueWithinSevenDaysEarliestFirst)
{
    // Tasks are added out of date order, and the list must come back sorted by due date.
    Add(QStringLiteral("in five days"), Day(5));
    Add(QStringLiteral("ten days ago"), Day(-10));
    Add(QStringLiteral("today"), Day(0));
    // Thirty days ahead is past the seven-day window, while ten days back is kept: overdue tasks
    // have no lower limit.
    Add(QStringLiteral("in a month"), Day(30));
    Add(QStringLiteral("with a time"), Day(1) + QStringLiteral(" 18:30:00"));
    // A text that is no date, an empty text and an unset due date are all left out.
    Add(QStringLiteral("unreadable"), QStringLiteral("next week"));
    Add(QStringLiteral("empty"), QString());
    Add(QStringLiteral("none"), std::nullopt);

    const QList<DueSummaryRow> rows = Rows();

    EXPECT_EQ(Titles(rows), QStringList({"ten days ago", "today", "with a time", "in five days"}));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].due, (DueStatus{QStringLiteral("10 days overdue"), DueClass::Overdue}));
    EXPECT_EQ(rows[1].due, (DueStatus{QStringLiteral("Due today"), DueClass::DueToday}));
    EXPECT_EQ(rows[2].due, (DueStatus{QStringLiteral("In 1 day"), DueClass::Upcoming}));
    // The stored text is kept whole, time included, while the label counts only its date.
    EXPECT_EQ(rows[2].dueDate, Day(1) + QStringLiteral(" 18:30:00"));
    EXPECT_EQ(rows[3].due, (DueStatus{QStringLiteral("In 5 days"), DueClass::Upcoming}));
    // The count must equal the four listed rows.
    EXPECT_EQ(OpenTaskStore(path).AndThen(CountDueTasks).ValueOr(-1), 4);
}

TEST_F(DueSummaryTest, LeavesOutFinishedTasksInAnyLetterCaseAndShowsAMissingStatusAsActive)
{
    // Completed, done and finished are left out in any letter case. An unset, empty or blank
    // status shows as Active. Other statuses show trimmed, and Done! is not taken as finished.
    const struct {
        std::optional<QString> status;
        const char* shown; // nullptr: not listed
    } cases[] = {
        {QStringLiteral("Completed"), nullptr},
        {QStringLiteral("COMPLETED"), nullptr},
        {QStringLiteral("done"), nullptr},
        {QStringLiteral("Done"), nullptr},
        {QStringLiteral("fInIsHeD"), nullptr},
        {std::nullopt, "Active"},
        {QString(), "Active"},
        {QStringLiteral("  "), "Active"},
        {QStringLiteral("Active"), "Active"},
        {QStringLiteral(" On Hold "), "On Hold"},
        {QStringLiteral("Done!"), "Done!"},
    };
    QStringList expected;
    for (const auto& task : cases) {
        // Each title carries its status, so a listed row can be matched back to its case; NULL
        // marks an unset status.
        const QString title
            = task.status ? QStringLiteral("[") + *task.status + QStringLiteral("]") : QStringLiteral("NULL");
        Add(title, Day(-1), task.status);
        if (task.shown)
            expected.append(title + QStringLiteral(" as ") + QString::fromLatin1(task.shown));
    }

    QStringList listed;
    for (const DueSummaryRow& row : Rows())
        listed.append(row.task + QStringLiteral(" as ") + row.status);

    // On one date and project the order is SQLite's own.
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    // Six statuses stay listed, and the count must agree with them.
    EXPECT_EQ(OpenTaskStore(path).AndThen(CountDueTasks).ValueOr(-1), expected.size());
}

// Only spaces (U+0020) are trimmed from the cells; tabs, line breaks and
// no-break spaces at either end stay.
TEST_F(DueSummaryTest, TrimsOnlySpacesFromTheCells)
{
    const struct {
        const char16_t* stored;
        const char16_t* shown;
    } cases[] = {
        {u"  Spaced  ", u"Spaced"},
        {u"\tTabbed\t", u"\tTabbed\t"},
        {u" \tMixed\t ", u"\tMixed\t"},
        {u"Line\n", u"Line\n"},
        {u"\u00A0No-break\u00A0", u"\u00A0No-break\u00A0"},
    };
    for (const auto& test : cases) {
        const QString stored = QString::fromUtf16(test.stored);
        // Clearing the tasks and every project but the first leaves exactly one row in each round.
        RunStatement(path, "DELETE FROM tasks");
        RunStatement(path, "DELETE FROM projects WHERE id > 1");
        const qint64 project = InsertProject(path, stored);
        // The same text serves as title, project name and status, so one case checks all three
        // cells.
        Add(stored, Day(1), stored, project);

        const QList<DueSummaryRow> rows = Rows();
        ASSERT_EQ(rows.size(), 1) << stored.toStdString();
        const QString shown = QString::fromUtf16(test.shown);
        EXPECT_EQ(rows[0].task, shown);
        EXPECT_EQ(rows[0].project, shown);
        EXPECT_EQ(rows[0].status, shown);
    }
}

TEST_F(DueSummaryTest, ShowsTasksOfADeletedProjectUnderTheDefaultProjectFirstOnTheirDate)
{
    const qint64 work = InsertProject(path, QStringLiteral("  Work  "));
    Add(QStringLiteral("work task"), Day(2), QStringLiteral("Active"), work);
    Add(QStringLiteral("default task"), Day(2), QStringLiteral("Active"), 1);
    // No project 99 exists, so this task falls back to the Default Project name.
    Add(QStringLiteral("orphan"), Day(2), QStringLiteral("Active"), 99);
    Add(QStringLiteral("earlier work"), Day(1), QStringLiteral("Active"), work);

    QStringList listed;
    for (const DueSummaryRow& row : Rows())
        listed.append(row.task + QStringLiteral(" / ") + row.project);

    // Earlier dates come first. On the same date the orphan comes before the default project's own
    // task, and Work loses its spaces.
    EXPECT_EQ(listed,
              QStringList({"earlier work / Work", "orphan / Default Project", "default task / Default Project",
                           "work task / Work"}));
}

TEST_F(DueSummaryTest, NothingDueShowsTheNoticeWithoutSoundOrWindow)
{
    // Sound is on, yet no sound may play when nothing is due.
    state.Settings.Sound = 1;
    Add(QStringLiteral("finished"), Day(-1), QStringLiteral("Completed"));
    // A finished task in range and an active task beyond seven days: neither counts.
    Add(QStringLiteral("later"), Day(20));

    Show({});

    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.messages[0],
              (ShownMessage{QStringLiteral("No Upcoming or Past-Due Tasks!"),
                            QStringLiteral("There are no past-due or soon-to-be-due tasks within the "
                                           "next 7 days.\n"),
                            MessageKind::Notice, true}));
    EXPECT_TRUE(desktop.sounds.isEmpty());
    // No summary window is made for the notice.
    EXPECT_FALSE(desktop.log.contains(QStringLiteral("due summary made")));
}

TEST_F(DueSummaryTest, AnUnreadableDatabaseCountsAsNothingDue)
{
    // A database that cannot be opened gives the same notice, not an error.
    state.DatabasePath = folders.DataFolder() + QStringLiteral("/missing.db");

    Show({});

    EXPECT_EQ(desktop.MessageTexts(),
              QStringList({"There are no past-due or soon-to-be-due tasks within the next 7 days.\n"}));
}

TEST_F(DueSummaryTest, AListThatCannotBeReadEndsTheReportWithItsReasonButNoWindowOrSound)
{
    state.Settings.Sound = 1;
    Add(QStringLiteral("due"), Day(0));
    // The count reads tasks alone; the list needs the projects too.
    RunStatement(path, "DROP TABLE projects");
    // The count still finds the task, so the report goes on to read the list and fails there.
    ASSERT_EQ(OpenTaskStore(path).AndThen(CountDueTasks).ValueOr(-1), 1);

    Show({});

    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.messages[0].title, "Error!");
    EXPECT_EQ(desktop.messages[0].kind, MessageKind::Error);
    // The reason reported by SQLite follows the message on its own line.
    EXPECT_EQ(desktop.messages[0].text, "The overdue and upcoming tasks could not be read.\nno such table: projects\n")
        << desktop.messages[0].text.toStdString();
    EXPECT_TRUE(desktop.sounds.isEmpty());
    EXPECT_FALSE(desktop.log.contains(QStringLiteral("due summary made")))
        << "no window opened: " << desktop.log.join(QStringLiteral(", ")).toStdString();
}

TEST_F(DueSummaryTest, OpensWithTheAttentionSoundOnlyWhenSoundIsOn)
{
    Add(QStringLiteral("due"), Day(0));
    // Any non-zero setting, negative included, plays the sound, and 0 plays none.
    for (const auto sound : {std::int8_t(0), std::int8_t(1), std::int8_t(-3)}) {
        SCOPED_TRACE(int(sound));
        state.Settings.Sound = sound;
        // The fixture is shared across rounds, so the sounds and the log are cleared each time.
        desktop.sounds.clear();
        desktop.log.clear();

        Show({OnDueSummary([](ScriptedDueSummary& summary) { summary.events.CloseClicked(); })});

        EXPECT_EQ(desktop.sounds, sound != 0 ? QList<SystemSound>{SystemSound::Attention} : QList<SystemSound>{});
        EXPECT_TRUE(desktop.messages.isEmpty());
        // In front first, the window next, and the main window active again once it closes.
        EXPECT_EQ(desktop.log,
                  QStringList({"brought to front", "due summary made", "due summary runs", "due summary closed",
                               "main window activated", "task list focused"}));
    }
}

TEST_F(DueSummaryTest, ShowsFiveCellsPerRowColouredByDueClassAndAppearance)
{
    // The title loses its outer spaces, and the unset status shows as Active.
    Add(QStringLiteral("  Pay rent  "), Day(-1), std::nullopt);
    Add(QStringLiteral("Call Anna"), Day(0));
    Add(QStringLiteral("Book trip"), Day(3), QStringLiteral("Waiting"));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        desktop.dark = dark;
        QList<ReportRow> shown;

        Show({OnDueSummary([&shown](ScriptedDueSummary& summary) {
            shown = summary.rows;
            summary.events.CloseClicked();
        })});

        // Overdue keeps one colour in both appearances, due today changes with appearance, and the
        // upcoming row gets none.
        const QList<ReportRow> expected = {
            {{"Pay rent", "Default Project", Day(-1), "Active", "1 day overdue"}, Rgb{255, 0, 0}},
            {{"Call Anna", "Default Project", Day(0), "Active", "Due today"}, dark ? Rgb{255, 147, 0} : Rgb{0, 0, 255}},
            {{"Book trip", "Default Project", Day(3), "Waiting", "In 3 days"}, std::nullopt},
        };
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(DueSummaryTest, SearchSelectsTheFirstTitleContainingTheTextInAnyCase)
{
    Add(QStringLiteral("Send invoice"), Day(-2));
    Add(QStringLiteral("Review INVOICE draft"), Day(-1));
    Add(QStringLiteral("Call the bank"), Day(1));
    // Rows follow due date: Send invoice is 0, Review INVOICE draft is 1 and Call the bank is 2. A
    // match selects the first title containing the text in any case. Blank text or no match leaves
    // the selection where the previous step put it.
    const struct {
        const char* typed;
        int selected;
    } steps[] = {
        {"BANK", 2}, {"   ", 2}, {"invoice", 0}, {"nothing like it", 0}, {" Invoice D", 1}, {"", 1}, {"\t", 1},
    };
    std::vector<PersonAction> actions;
    for (const auto& step : steps) {
        // Each step checks the selection right after its own text change.
        actions.push_back(OnDueSummary([step](ScriptedDueSummary& summary) {
            summary.events.SearchTextChanged(QString::fromLatin1(step.typed));
            EXPECT_EQ(summary.selected, step.selected) << step.typed;
        }));
    }
    actions.push_back(OnDueSummary([](ScriptedDueSummary& summary) { summary.events.CloseClicked(); }));

    Show(actions);

    EXPECT_TRUE(desktop.clipboardTexts.isEmpty()) << "selecting by search copies nothing";
}

TEST_F(DueSummaryTest, AClickThatLeavesARowSelectedCopiesItsTitle)
{
    Add(QStringLiteral("  Renew passport "), Day(-3));
    Add(QStringLiteral("Water plants"), Day(2));
    // Sets the selection as a click would leave it, then reports the click.
    const auto clickRow = [](int row) {
        return OnDueSummary([row](ScriptedDueSummary& summary) {
            summary.selected = row;
            summary.events.RowClicked();
        });
    };

    // A click with no row selected (-1) copies nothing. Row 1 is Water plants, and row 0's title
    // is copied without its outer spaces.
    Show({clickRow(-1), clickRow(1), clickRow(0), clickRow(-1),
          OnDueSummary([](ScriptedDueSummary& summary) { summary.events.CloseClicked(); })});

    EXPECT_EQ(desktop.clipboardTexts, QStringList({"Water plants", "Renew passport"}));
}

} // namespace
