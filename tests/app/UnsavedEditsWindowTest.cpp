/*
 * Tests the question asked before unsaved editor changes are dropped. A parameterised suite
 * crosses eight ways of leaving the edited task with four answers (no edit, Save, Discard,
 * Cancel), 32 cases, and checks whether the question came, whether the program left, and what the
 * database holds. The fixture stores two tasks and a second project with one task before the
 * program starts; Leave performs a route inside the running program, and Left judges from the
 * application state whether it went ahead. A second suite checks that stored values the fields
 * cannot show as stored never count as edits, and that choosing the edited row again keeps what
 * was typed.
 */
#include "tests/app/ProgramFixture.h"

#include <QAction>
#include <QComboBox>
#include <QListView>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The ways of leaving the task in the editor.
enum class Route { RowClick, KeyboardMove, NewTask, NewTaskAction, Duplicate, ProjectSwitch, QuitCommand, WindowClose };

struct LeavingCase {
    // Becomes the test's name through the instantiation's name generator.
    std::string name;
    Route route;
    std::optional<SaveChangesAnswer> answer; // nothing: no edits, so no question
};

class UnsavedEditsTest : public ProgramWithTasksFixture, public ::testing::WithParamInterface<LeavingCase> {
protected:
    // The tasks are stored before the program starts, which then opens with the first task
    // selected, as the test asserts.
    UnsavedEditsTest()
    {
        first = AddTask({.task = QStringLiteral("Alpha"), .details = QStringLiteral("As stored")});
        second = AddTask({.task = QStringLiteral("Bravo")});
        // Home's id is kept so Left can recognise the project switch.
        home = AddProject(QStringLiteral("Home"));
        AddTask({.projectId = home, .task = QStringLiteral("Charlie")});
    }

    void Leave(Route route)
    {
        switch (route) {
        case Route::RowClick:
            // The row is looked up from the state's row ids rather than assumed.
            SelectRow(int(State().TaskRowIds.indexOf(second)));
            break;
        case Route::KeyboardMove:
            // The list needs focus for Down to move from the first task to the next row.
            Find<QListView>("TaskList")->setFocus();
            PressKeys(Qt::Key_Down, Qt::NoModifier);
            break;
        case Route::NewTask:
            PressKeys(Qt::Key_N, Qt::ControlModifier);
            break;
        case Route::NewTaskAction:
            // The desktop entry's action, as another start asks the running copy.
            platform.scripting->StartRequested(StartRequest::NewTask);
            Settle();
            break;
        case Route::Duplicate:
            PressKeys(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Route::ProjectSwitch:
            Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Home"));
            break;
        case Route::QuitCommand:
            // Quit is found among all actions by its Ctrl+Q shortcut and triggered as the menu
            // would trigger it.
            for (QAction* action : platform.window->findChildren<QAction*>()) {
                if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q))
                    action->trigger();
            }
            Settle();
            break;
        case Route::WindowClose:
            platform.window->close();
            Settle();
            break;
        }
    }

    // Whether the route took the program away from the edited task.
    bool Left(Route route, int tasksBefore) const
    {
        switch (route) {
        case Route::RowClick:
        case Route::KeyboardMove:
            // A row change went ahead when the selection is no longer the first task.
            return State().SelectedTaskId != first;
        case Route::NewTask:
        case Route::NewTaskAction:
        case Route::Duplicate:
            // New and duplicate each add a row, so the count rises only when they went ahead.
            return State().TaskRowIds.size() > tasksBefore;
        case Route::ProjectSwitch:
            return State().CurrentProjectId == home;
        case Route::QuitCommand:
        case Route::WindowClose:
            return application.Quitting();
        }
        // Reached only with a value outside the enum.
        return false;
    }

    qint64 first = 0;
    qint64 second = 0;
    qint64 home = 0;
};

TEST_P(UnsavedEditsTest, LeavingAsksOnlyWithEditsAndDoesWhatTheAnswerSays)
{
    const LeavingCase& leaving = GetParam();
    // Only cases with an answer type into the editor; those without check that leaving asks
    // nothing.
    const bool edited = leaving.answer.has_value();
    if (edited)
        platform.saveChangesAnswers.push_back(*leaving.answer);
    else if (leaving.route == Route::WindowClose)
        platform.answers.push_back(MessageAnswer::Yes); // the close question, as before
    bool left = false;
    QString detailsShown;

    RunProgram([&] {
        ASSERT_EQ(State().SelectedTaskId, first);
        const int tasksBefore = int(State().TaskRowIds.size());
        if (edited) {
            auto* details = Find<QPlainTextEdit>("DetailsEditor");
            // Replaces the stored details, then settles so the editor has registered the edit
            // before the route runs.
            details->selectAll();
            details->insertPlainText(QStringLiteral("Typed, not saved"));
            Settle();
        }
        Leave(leaving.route);
        // Judged right after the route, while the program still runs.
        left = Left(leaving.route, tasksBefore);
        detailsShown = Find<QPlainTextEdit>("DetailsEditor")->toPlainText();
    });

    // An unedited case is expected to behave as Discard would: the program leaves and the stored
    // details stay.
    const SaveChangesAnswer answer = leaving.answer.value_or(SaveChangesAnswer::Discard);
    EXPECT_EQ(platform.saveChangesQuestions,
              edited ? QStringList{QStringLiteral("Save changes to “Alpha”?")} : QStringList());
    // Every answer but Cancel lets the route go ahead.
    EXPECT_EQ(left, answer != SaveChangesAnswer::Cancel);
    EXPECT_EQ(Stored(first, "details"), answer == SaveChangesAnswer::Save ? "Typed, not saved" : "As stored");
    if (answer == SaveChangesAnswer::Cancel)
        EXPECT_EQ(detailsShown, "Typed, not saved") << "what was typed stays in the editor";
    EXPECT_EQ(platform.messages.size(), !edited && leaving.route == Route::WindowClose ? 1 : 0)
        << "the close question is asked only when there is nothing to save";
}

std::vector<LeavingCase> LeavingCases()
{
    const std::pair<const char*, Route> routes[]
        = {{"RowClick", Route::RowClick},       {"KeyboardMove", Route::KeyboardMove},
           {"NewTask", Route::NewTask},         {"NewTaskAction", Route::NewTaskAction},
           {"Duplicate", Route::Duplicate},     {"ProjectSwitch", Route::ProjectSwitch},
           {"QuitCommand", Route::QuitCommand}, {"WindowClose", Route::WindowClose}};
    const std::pair<const char*, std::optional<SaveChangesAnswer>> answers[] = {{"Unedited", std::nullopt},
                                                                                {"Save", SaveChangesAnswer::Save},
                                                                                {"Discard", SaveChangesAnswer::Discard},
                                                                                {"Cancel", SaveChangesAnswer::Cancel}};
    std::vector<LeavingCase> cases;
    // Joins the names, so "RowClick" and "Save" give "RowClickSave"; 8 routes by 4 answers make 32
    // cases.
    for (const auto& [routeName, route] : routes) {
        for (const auto& [answerName, answer] : answers)
            cases.push_back({std::string(routeName) + answerName, route, answer});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Routes, UnsavedEditsTest, ::testing::ValuesIn(LeavingCases()),
                         [](const auto& info) { return info.param.name; });

class EditedTaskTest : public ProgramWithTasksFixture { };

// Stored values the editor's fields cannot show whole, or show otherwise than
// a save writes them: leaving such a task untouched asks nothing.
TEST_F(EditedTaskTest, AnUntouchedTaskIsLeftWithoutAQuestionWhateverItHolds)
{
    // Each case stores one value in a form the fields show differently from how a save would write
    // it.
    const struct {
        const char* what;
        TaskFixture task;
    } cases[] = {
        {"a title past the field's length", {.task = QString(300, QLatin1Char('t'))}},
        {"a title with its new-task marker", {.task = QStringLiteral("[NEW] Call Anna")}},
        {"details past their limit", {.details = QString(5000, QLatin1Char('d'))}},
        {"more tags than are kept", {.tags = QStringLiteral("a,b,c,d,e,f,g,h,i,j,k")}},
        {"blank tags", {.tags = QStringLiteral("a, ,b,,c")}},
        {"a due date that is no day", {.dueDate = QStringLiteral("next Friday")}},
        {"no due date", {.dueDate = QString()}},
    };
    for (const auto& item : cases)
        AddTask(item.task);
    // A plain task after the cases, so the loop's final move leaves the last case task as well.
    AddTask({.task = QStringLiteral("Last")});
    QStringList visited;

    RunProgram([&] {
        // Starting on row 0, each pass records the current title and moves one row down; with 8
        // rows it records 7 titles, one per case, and ends on Last.
        for (int row = 1; row < int(State().TaskRowIds.size()); ++row) {
            visited << Title();
            SelectRow(row);
        }
    });

    EXPECT_EQ(visited.size(), int(std::size(cases)));
    EXPECT_EQ(platform.saveChangesQuestions, QStringList());
}

// Choosing the edited task's row again, after a search refilled the list, keeps the edits.
TEST_F(EditedTaskTest, ChoosingItAgainKeepsWhatWasTyped)
{
    const qint64 only = AddTask({.task = QStringLiteral("Alpha")});
    QString titleShown;

    RunProgram([&] {
        auto* title = Find<QLineEdit>("TaskTitleField");
        title->selectAll();
        title->insert(QStringLiteral("Alpha, renamed"));
        // As a refill of the list leaves it: nothing selected, nothing reported.
        platform.window->TaskList().RestoreSelectedRow(-1);
        // Selects the edited task's own row again.
        SelectRow(int(State().TaskRowIds.indexOf(only)));
        titleShown = Title();
    });

    // Reselecting the edited task is not leaving it, so nothing is asked and the typed title
    // remains.
    EXPECT_TRUE(platform.saveChangesQuestions.isEmpty());
    EXPECT_EQ(titleShown, "Alpha, renamed");
}

} // namespace
