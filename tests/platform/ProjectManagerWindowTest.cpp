/*
 * Checks the project manager window and its name sheet: fixed sizes, control placement, icons,
 * focus, and modality over their parents. Each test hands an optional callback to the loop object
 * the window was built with and then calls Run. The callback is handed the open dialog, and Run
 * returns with that dialog still shown and modal, so the tests can inspect it afterwards. Event
 * logs record each reported event as one string. Comparing a whole log checks which events were
 * reported, how often and in what order, and an empty log means nothing was reported. Setters
 * called by the program must leave the logs empty.
 */
#include "app/CommandTable.h"
#include "tests/platform/DescribedControls.h"
#include "tests/support/QtPrinting.h"
#include "tests/platform/ClearButton.h"
#include "tests/platform/DialogControls.h"
#include "tests/platform/PersonAtTheDialog.h"
#include "tests/platform/RecordingEvents.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/ProjectManagerWindow.h"
#include "platform/desktop/SearchFields.h"
#include "platform/desktop/SymbolIcons.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

using namespace tandrel;
using tandrel::test::ExpectControls;
using tandrel::test::FindControl;
using tandrel::test::PersonAtTheDialog;

namespace {

// The search text is appended to its entry, so typing "wo" logs "SearchTextChanged w" then
// "SearchTextChanged wo".
struct ManagerEventLog : ProjectManagerEvents {
    QStringList log;

    void SearchTextChanged(const QString& text) override { log << QStringLiteral("SearchTextChanged ") + text; }
    void EntryClicked() override { log << QStringLiteral("EntryClicked"); }
    void AddClicked() override { log << QStringLiteral("AddClicked"); }
    void RenameClicked() override { log << QStringLiteral("RenameClicked"); }
    void DeleteClicked() override { log << QStringLiteral("DeleteClicked"); }
    void CloseClicked() override { log << QStringLiteral("CloseClicked"); }
};

// Same scheme as ManagerEventLog, for the name sheet's events.
struct SheetEventLog : ProjectNameSheetEvents {
    QStringList log;

    void NameEdited(const QString& text) override { log << QStringLiteral("NameEdited ") + text; }
    void SaveClicked() override { log << QStringLiteral("SaveClicked"); }
    void CancelClicked() override { log << QStringLiteral("CancelClicked"); }
};

// Icons are compared by what they draw at 32 by 32, so two separately built icons match when their
// pictures do.
QImage Picture(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage();
}

QListWidget* ListOf(ProjectManagerWindow& manager)
{
    return FindControl<QListWidget>(manager, "ProjectList");
}

void ClickInList(ProjectManagerWindow& manager, const QPoint& place, Qt::MouseButton button = Qt::LeftButton)
{
    // Item views take mouse input on their viewport, so the click goes there, at a place in
    // viewport coordinates.
    QTest::mouseClick(ListOf(manager)->viewport(), button, {}, place);
}

void ClickEntry(ProjectManagerWindow& manager, int row, Qt::MouseButton button = Qt::LeftButton)
{
    const QListWidget* list = ListOf(manager);
    // Clicks the centre of the row's drawn rectangle, which hits that row whatever its height.
    ClickInList(manager, list->visualItemRect(list->item(row)).center(), button);
}

QLineEdit* NameFieldOf(QDialog& sheet)
{
    return FindControl<QLineEdit>(sheet, "ProjectNameField");
}

// Members are built in declaration order, and manager takes references to the four above it, so it
// must stay last. It is also destroyed first.
class ProjectManagerWindowTest : public ::testing::Test {
protected:
    // Shows the window through its modal loop, with what the person does there.
    void Open(std::function<void(QDialog&)> person = nullptr)
    {
        // The callback is stored before Run so the loop has it when the window comes up; passing
        // nullptr clears any earlier one.
        loop.person = std::move(person);
        manager.Run();
    }

    QListWidget* List() { return ListOf(manager); }

    QMainWindow mainWindow;
    ManagerEventLog events;
    SearchFields searchFields;
    PersonAtTheDialog loop;
    ProjectManagerWindow manager{&mainWindow, events, searchFields, loop};
};

TEST_F(ProjectManagerWindowTest, IsAFixedModalWindowOverTheMainWindowUntilTheProgramClosesIt)
{
    Open();

    EXPECT_EQ(manager.windowTitle(), "Manage Projects");
    EXPECT_EQ(manager.size(), QSize(440, 340));
    EXPECT_EQ(manager.minimumSize(), manager.maximumSize()) << "the window cannot be resized";
    EXPECT_EQ(manager.parentWidget(), &mainWindow);
    // Run has returned, yet the window is still the modal one until the program ends it.
    EXPECT_EQ(QApplication::activeModalWidget(), &manager);

    // Ending the window from the program must not report CloseClicked, as the empty log shows.
    manager.Close();

    EXPECT_FALSE(manager.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(events.log, QStringList());
}

TEST_F(ProjectManagerWindowTest, ShowsItsControlsWhereTheyBelong)
{
    Open();

    // Each entry gives a control's object name, its text and its place in the window.
    ExpectControls(manager,
                   {
                       {"ProjectSearchField", "", {20, 10, 240, 24}},
                       {"ProjectList", "", {20, 50, 240, 230}},
                       {"AddProjectButton", "Add Project", {280, 50, 140, 32}},
                       {"RenameProjectButton", "Rename Project", {280, 90, 140, 32}},
                       {"DeleteProjectButton", "Delete Project", {280, 130, 140, 32}},
                       {"RemainingProjectsLabel", "", {20, 290, 240, 25}},
                       {"CloseButton", "Close", {330, 290, 90, 25}},
                   });
    // Pairs each edit button with the symbol its icon must draw.
    const struct {
        const char* button;
        Symbol symbol;
    } marks[] = {{"AddProjectButton", Symbol::PlusCircle},
                 {"RenameProjectButton", Symbol::Pencil},
                 {"DeleteProjectButton", Symbol::Trash}};
    for (const auto& mark : marks) {
        // Makes a failure name the button it happened on.
        SCOPED_TRACE(mark.button);
        EXPECT_EQ(Picture(FindControl<QPushButton>(manager, mark.button)->icon()), Picture(SymbolIcon(mark.symbol)));
    }
    // Close being the default button is why Return in the search field reports CloseClicked in the
    // action cases below.
    EXPECT_TRUE(FindControl<QPushButton>(manager, "CloseButton")->isDefault());
    EXPECT_FALSE(FindControl<QPushButton>(manager, "AddProjectButton")->isDefault());
}

TEST_F(ProjectManagerWindowTest, ListsEntriesInRowsOfThirtyWithoutScrollingSideways)
{
    // A name of 120 wide letters is far wider than the list, so it tests that long text neither
    // widens rows nor brings up a sideways scroll bar.
    const QString longName = QString(120, QLatin1Char('W')) + QStringLiteral(" (1)");
    manager.SetEntries({QStringLiteral("Default Project (3)"), longName, QStringLiteral("Work (12)")});
    Open();

    QListWidget* list = List();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), longName);
    for (int row = 0; row < list->count(); ++row) {
        SCOPED_TRACE(row);
        const QRect rect = list->visualItemRect(list->item(row));
        EXPECT_EQ(rect.height(), 30);
        // With three rows the tops must be 0, 30 and 60: no spacing or header above or between
        // rows.
        EXPECT_EQ(rect.top(), row * 30);
    }
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

// Counts the focus frames a style is asked to draw.
class FocusFrameCounter : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps Fusion so every other element is drawn by a known base style; QProxyStyle takes
    // ownership of it. Q_OBJECT in this .cpp is why the .moc file is included at its end.
    FocusFrameCounter()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // Only focus rectangles are counted; every element is still drawn by the base style.
        if (element == PE_FrameFocusRect)
            ++focusFrames;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // Mutable because drawPrimitive is const.
    mutable int focusFrames = 0;
};

TEST_F(ProjectManagerWindowTest, DrawsNoFocusFrameInTheFocusedList)
{
    manager.SetEntries({QStringLiteral("Default Project (3)"), QStringLiteral("Work (12)")});
    Open();
    QListWidget* list = List();
    FocusFrameCounter style;
    // setStyle does not take ownership. The guard, declared after style, runs before style is
    // destroyed, so the list never keeps a pointer to a dead style.
    list->setStyle(&style);
    const auto restoreStyle = qScopeGuard([list] { list->setStyle(nullptr); });
    // Clicking gives the list a current row, so any focus frame would have a row to be drawn on.
    ClickEntry(manager, 1);
    manager.FocusList();
    // Focus arrives through events, so the test waits for it rather than checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
    ASSERT_EQ(list->currentRow(), 1);

    // grab paints the list through its style, which is what lets the counter see any focus frame.
    list->grab();

    EXPECT_EQ(style.focusFrames, 0);
}

// name becomes the test's name suffix, act is what the person does inside the loop, and reported
// is the exact log expected.
struct ManagerAction {
    const char* name;
    std::function<void(ProjectManagerWindow&)> act;
    QStringList reported;
};

class ManagerActionTest : public ProjectManagerWindowTest, public ::testing::WithParamInterface<ManagerAction> { };

// Each thing a person does is reported once, as itself, and none of them
// ends the window: that is the program's to decide.
TEST_P(ManagerActionTest, ReportsExactlyItsEventAndLeavesTheWindowOpen)
{
    manager.SetEntries({QStringLiteral("Default Project (3)"), QStringLiteral("Work (12)")});
    // Disabled buttons ignore clicks, so Rename and Delete are enabled for their cases to report
    // anything.
    manager.SetEditButtonsEnabled(true);

    // The callback receives the manager as a QDialog and casts it back for the helpers that take a
    // ProjectManagerWindow.
    Open([](QDialog& dialog) { GetParam().act(static_cast<ProjectManagerWindow&>(dialog)); });

    EXPECT_EQ(events.log, GetParam().reported);
    EXPECT_TRUE(manager.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &manager);
}

QLineEdit* SearchField(ProjectManagerWindow& manager)
{
    return FindControl<QLineEdit>(manager, "ProjectSearchField");
}

void Click(ProjectManagerWindow& manager, const char* button)
{
    QTest::mouseClick(FindControl<QPushButton>(manager, button), Qt::LeftButton);
}

// Worked cases: typing "wo" reports two events, one per key. A click at (40, 200) falls below both
// rows, which end at 60, and still reports EntryClicked. A right click reports nothing. The last
// lambda names each case from its name field, and gtest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(
    PersonActions, ManagerActionTest,
    ::testing::Values(
        ManagerAction{"TypingInTheSearchField",
                      [](ProjectManagerWindow& manager) { QTest::keyClicks(SearchField(manager), "wo"); },
                      {"SearchTextChanged w", "SearchTextChanged wo"}},
        ManagerAction{"ClearingTheSearchField",
                      [](ProjectManagerWindow& manager) {
                          // Text set by the program is not reported, so the log holds only the
                          // clear, with empty text.
                          SearchField(manager)->setText("work");
                          EXPECT_TRUE(test::ClickClearButton(SearchField(manager)));
                      },
                      {"SearchTextChanged "}},
        ManagerAction{"PastingIntoTheSearchField",
                      [](ProjectManagerWindow& manager) {
                          // A pasted text with a letter outside ASCII arrives as a single event
                          // carrying the whole text.
                          QGuiApplication::clipboard()->setText("Küche");
                          QTest::keyClick(SearchField(manager), Qt::Key_V, Qt::ControlModifier);
                      },
                      {"SearchTextChanged Küche"}},
        ManagerAction{
            "ClickingAnEntry", [](ProjectManagerWindow& manager) { ClickEntry(manager, 1); }, {"EntryClicked"}},
        ManagerAction{"ClickingBelowTheEntries",
                      [](ProjectManagerWindow& manager) { ClickInList(manager, QPoint(40, 200)); },
                      {"EntryClicked"}},
        ManagerAction{
            "RightClickingAnEntry", [](ProjectManagerWindow& manager) { ClickEntry(manager, 0, Qt::RightButton); }, {}},
        ManagerAction{"ClickingAddProject",
                      [](ProjectManagerWindow& manager) { Click(manager, "AddProjectButton"); },
                      {"AddClicked"}},
        ManagerAction{"ClickingRenameProject",
                      [](ProjectManagerWindow& manager) { Click(manager, "RenameProjectButton"); },
                      {"RenameClicked"}},
        ManagerAction{"ClickingDeleteProject",
                      [](ProjectManagerWindow& manager) { Click(manager, "DeleteProjectButton"); },
                      {"DeleteClicked"}},
        ManagerAction{
            "ClickingClose", [](ProjectManagerWindow& manager) { Click(manager, "CloseButton"); }, {"CloseClicked"}},
        ManagerAction{"PressingReturnInTheSearchField",
                      [](ProjectManagerWindow& manager) { QTest::keyClick(SearchField(manager), Qt::Key_Return); },
                      {"CloseClicked"}},
        ManagerAction{"PressingEscape",
                      [](ProjectManagerWindow& manager) { QTest::keyClick(SearchField(manager), Qt::Key_Escape); },
                      {"CloseClicked"}},
        ManagerAction{
            "ClosingTheWindowItself", [](ProjectManagerWindow& manager) { manager.close(); }, {"CloseClicked"}}),
    [](const ::testing::TestParamInfo<ManagerAction>& info) { return std::string(info.param.name); });

TEST_F(ProjectManagerWindowTest, ClickedEntryIsTheSelectedOne)
{
    manager.SetEntries({QStringLiteral("Default Project (3)"), QStringLiteral("Work (12)")});
    Open();
    // -1 stands for no selection, before any click.
    EXPECT_EQ(manager.SelectedEntry(), -1);

    ClickEntry(manager, 1);

    EXPECT_EQ(manager.SelectedEntry(), 1);
}

TEST_F(ProjectManagerWindowTest, NewEntriesReplaceTheOldWithNoneSelectedEvenOnceTheListHasTheFocus)
{
    manager.SetEntries({QStringLiteral("Default Project (3)"), QStringLiteral("Work (12)")});
    Open();
    ClickEntry(manager, 1);
    ASSERT_EQ(manager.SelectedEntry(), 1);
    // Moving focus away first means FocusList must bring focus back into the list after the
    // entries change.
    SearchField(manager)->setFocus(Qt::OtherFocusReason);

    // "Work (12)" moves from row 1 to row 2, so a kept selection of row 1 would land on a
    // different project.
    manager.SetEntries({QStringLiteral("Home (0)"), QStringLiteral("Garden (5)"), QStringLiteral("Work (12)")});
    manager.FocusList();

    QListWidget* list = List();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
    // Gaining focus must not pick a row, even though row 1 was selected before the change.
    EXPECT_EQ(manager.SelectedEntry(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "Home (0)");
    EXPECT_EQ(list->item(2)->text(), "Work (12)");
}

TEST_F(ProjectManagerWindowTest, ProgramSettersShowTheirValuesAndReportNothing)
{
    Open();
    auto* rename = FindControl<QPushButton>(manager, "RenameProjectButton");
    auto* remove = FindControl<QPushButton>(manager, "DeleteProjectButton");
    auto* add = FindControl<QPushButton>(manager, "AddProjectButton");

    manager.SetEntries({QStringLiteral("Default Project (3)"), QStringLiteral("Work (12)")});
    manager.SetEditButtonsEnabled(false);
    EXPECT_FALSE(rename->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(add->isEnabled());
    manager.SetEditButtonsEnabled(true);
    EXPECT_TRUE(rename->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    manager.SetRemainingText(QStringLiteral("You can create 46 more Projects"));
    EXPECT_EQ(FindControl<QLabel>(manager, "RemainingProjectsLabel")->text(), "You can create 46 more Projects");

    // The main window is shown and activated so the manager above it can become the active window.
    mainWindow.show();
    mainWindow.activateWindow();
    manager.FocusList();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&manager));
    EXPECT_TRUE(QTest::qWaitFor([&] { return List()->hasFocus(); }));

    // None of the setters or FocusList calls above may report an event.
    EXPECT_EQ(events.log, QStringList());
}

// The program picks the list as the active control before it runs the window.
TEST_F(ProjectManagerWindowTest, ListFocusedBeforeOpeningHasTheFocusOnceOpen)
{
    manager.SetEntries({QStringLiteral("Default Project (3)"), QStringLiteral("Work (12)")});

    // Called before Run; the focus has to be in the list once the window is shown.
    manager.FocusList();
    Open();

    EXPECT_TRUE(QTest::qWaitFor([&] { return List()->hasFocus(); }));
    EXPECT_EQ(manager.SelectedEntry(), -1);
}

TEST_F(ProjectManagerWindowTest, NameSheetsCarryTheirCaption)
{
    SheetEventLog sheetEvents;
    const QStringList captions = {QStringLiteral("Enter a Project Name"), QStringLiteral("Enter a New Project Name")};
    for (const QString& caption : captions) {
        SCOPED_TRACE(caption.toStdString());
        // The sheet is destroyed at the end of each pass, so the two captions never share a sheet.
        const auto sheet = manager.CreateNameSheet(caption, sheetEvents);
        // Widget checks need the sheet as a QDialog; the view interface alone does not give one.
        auto* window = dynamic_cast<QDialog*>(sheet.get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(FindControl<QLabel>(*window, "NameSheetCaption")->text(), caption);
        EXPECT_EQ(window->parentWidget(), &manager);
    }
}

class NameSheetTest : public ProjectManagerWindowTest {
protected:
    // Opens the manager, then the sheet over it through the modal loop.
    void OpenSheet(std::function<void(QDialog&)> person = nullptr)
    {
        Open();
        // Open ran with no callback, so only the callback set next acts, inside the sheet's own
        // loop.
        sheet = manager.CreateNameSheet(QStringLiteral("Enter a Project Name"), sheetEvents);
        window = dynamic_cast<QDialog*>(sheet.get());
        ASSERT_NE(window, nullptr);
        loop.person = std::move(person);
        sheet->Run();
    }

    QLineEdit* NameField() { return NameFieldOf(*window); }

    SheetEventLog sheetEvents;
    // window points into the same object that sheet owns, and is valid only while sheet holds it.
    std::unique_ptr<ProjectNameSheetView> sheet;
    QDialog* window = nullptr;
};

TEST_F(NameSheetTest, IsAFixedUntitledWindowCentredOverTheManager)
{
    OpenSheet();

    EXPECT_EQ(window->size(), QSize(280, 180));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint)) << "no title bar";
    EXPECT_EQ(window->windowTitle(), "");
    EXPECT_EQ(window->parentWidget(), &manager);
    // Equal centres mean the sheet sits centred over the manager.
    EXPECT_EQ(window->geometry().center(), manager.geometry().center());
    EXPECT_EQ(QApplication::activeModalWidget(), window) << "only the sheet is served";
    ExpectControls(*window,
                   {
                       {"NameSheetCaption", "Enter a Project Name", {20, 10, 240, 25}},
                       {"ProjectNameField", "", {20, 50, 240, 25}},
                       {"NameCounterLabel", "", {20, 80, 240, 25}},
                       {"CancelButton", "Cancel", {80, 140, 90, 25}},
                       {"SaveButton", "Save", {180, 140, 80, 25}},
                   });
    // Masks out the vertical bits so only the horizontal alignment is compared.
    EXPECT_EQ(NameField()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(FindControl<QPushButton>(*window, "SaveButton")->isDefault());
    EXPECT_FALSE(FindControl<QPushButton>(*window, "CancelButton")->isDefault());
}

// A screen reader names every control the keyboard reaches, and the mouse finds a tooltip on each.
TEST_F(ProjectManagerWindowTest, EveryControlHasANameAndATooltip)
{
    // This runs on the manager without Run, so the check does not depend on the window being
    // shown.
    EXPECT_EQ(test::UndescribedControls(&manager), QStringList());
}

TEST_F(NameSheetTest, EveryControlHasANameAndATooltip)
{
    OpenSheet();
    EXPECT_EQ(test::UndescribedControls(window), QStringList());
}

TEST_F(NameSheetTest, ClosingEndsTheSheetAndMakesTheManagerActiveAgain)
{
    OpenSheet();
    ASSERT_TRUE(window->isActiveWindow());

    // Ending the sheet from the program reports nothing, unlike the person closing it, which
    // reports CancelClicked.
    sheet->Close();

    EXPECT_FALSE(window->isVisible());
    // Activation comes through window events, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&manager));
    EXPECT_EQ(QApplication::activeModalWidget(), &manager);
    EXPECT_EQ(sheetEvents.log, QStringList());
}

TEST_F(NameSheetTest, ProgramSettersShowTheirValuesAndReportNothing)
{
    OpenSheet();
    // The field has focus, so SetName must stay unreported even while the person could be typing
    // there.
    NameField()->setFocus(Qt::OtherFocusReason);

    sheet->SetName(QStringLiteral("Garden"));
    sheet->SetCounterText(QStringLiteral("26 chars remaining"));

    EXPECT_EQ(sheet->Name(), "Garden");
    EXPECT_EQ(NameField()->text(), "Garden");
    EXPECT_EQ(FindControl<QLabel>(*window, "NameCounterLabel")->text(), "26 chars remaining");
    EXPECT_EQ(sheetEvents.log, QStringList());
}

struct SheetAction {
    const char* name;
    std::function<void(QDialog&)> act;
    QStringList reported;
};

class SheetActionTest : public NameSheetTest, public ::testing::WithParamInterface<SheetAction> { };

TEST_P(SheetActionTest, ReportsExactlyItsEventAndLeavesTheSheetOpen)
{
    // The action runs inside the sheet's loop, with the manager already open behind it.
    OpenSheet(GetParam().act);

    EXPECT_EQ(sheetEvents.log, GetParam().reported);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), window);
    // Sheet actions must not reach the manager's event object.
    EXPECT_EQ(events.log, QStringList()) << "the manager behind hears nothing";
}

// Besides the per-key typing cases, a whole string inserted at once is one event, including a
// character outside the Basic Multilingual Plane, which takes two UTF-16 units.
INSTANTIATE_TEST_SUITE_P(
    PersonActions, SheetActionTest,
    ::testing::Values(SheetAction{"TypingAName",
                                  [](QDialog& sheet) { QTest::keyClicks(NameFieldOf(sheet), "Wo"); },
                                  {"NameEdited W", "NameEdited Wo"}},
                      SheetAction{"TypingLettersOutsideAscii",
                                  [](QDialog& sheet) { NameFieldOf(sheet)->insert(QStringLiteral("Küche ✓ 𝄞")); },
                                  {"NameEdited Küche ✓ 𝄞"}},
                      SheetAction{"PastingAName",
                                  [](QDialog& sheet) {
                                      // Pasting reports the whole pasted text in one event.
                                      QGuiApplication::clipboard()->setText(QStringLiteral("Garden shed"));
                                      QTest::keyClick(NameFieldOf(sheet), Qt::Key_V, Qt::ControlModifier);
                                  },
                                  {"NameEdited Garden shed"}},
                      SheetAction{"ErasingALetter",
                                  [](QDialog& sheet) {
                                      // Traced: "a" logs "NameEdited a", "b" logs "NameEdited ab",
                                      // and Backspace logs "NameEdited a" again, for three events.
                                      QTest::keyClicks(NameFieldOf(sheet), "ab");
                                      QTest::keyClick(NameFieldOf(sheet), Qt::Key_Backspace);
                                  },
                                  {"NameEdited a", "NameEdited ab", "NameEdited a"}},
                      SheetAction{"ClickingSave",
                                  [](QDialog& sheet) {
                                      QTest::mouseClick(FindControl<QPushButton>(sheet, "SaveButton"), Qt::LeftButton);
                                  },
                                  {"SaveClicked"}},
                      SheetAction{"PressingReturnInTheField",
                                  [](QDialog& sheet) { QTest::keyClick(NameFieldOf(sheet), Qt::Key_Return); },
                                  {"SaveClicked"}},
                      SheetAction{"ClickingCancel",
                                  [](QDialog& sheet) {
                                      QTest::mouseClick(FindControl<QPushButton>(sheet, "CancelButton"),
                                                        Qt::LeftButton);
                                  },
                                  {"CancelClicked"}},
                      SheetAction{"PressingEscape",
                                  [](QDialog& sheet) { QTest::keyClick(NameFieldOf(sheet), Qt::Key_Escape); },
                                  {"CancelClicked"}},
                      SheetAction{"ClosingTheWindowItself", [](QDialog& sheet) { sheet.close(); }, {"CancelClicked"}}),
    [](const ::testing::TestParamInfo<SheetAction>& info) { return std::string(info.param.name); });

// from is the object name of the control focused first; focus is how the field is then reached.
struct FocusWay {
    const char* name;
    const char* from;
    std::function<void(QWidget* from, QLineEdit* field)> focus;
};

class NameFieldFocusTest : public NameSheetTest, public ::testing::WithParamInterface<FocusWay> { };

// However the field gets the keyboard focus, typing goes in before the name
// and replaces nothing of it.
TEST_P(NameFieldFocusTest, PutsTheCaretBeforeTheFirstCharacterWithNothingSelected)
{
    OpenSheet();
    // The name gives a selection or caret position something to land in.
    sheet->SetName(QStringLiteral("Garden shed"));
    QWidget* from = FindControl(*window, GetParam().from);
    from->setFocus(Qt::OtherFocusReason);
    // Waiting makes sure focus leaves a known control before it moves.
    ASSERT_TRUE(QTest::qWaitFor([&] { return from->hasFocus(); }));
    QLineEdit* field = NameField();

    GetParam().focus(from, field);

    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    EXPECT_EQ(field->cursorPosition(), 0);
    EXPECT_FALSE(field->hasSelectedText());
    EXPECT_EQ(field->text(), "Garden shed");
    EXPECT_EQ(sheetEvents.log, QStringList());
}

// QLineEdit by default selects all its text when focused by Tab, Backtab or a shortcut, so these
// cases cover that path as well as focus set by the program.
INSTANTIATE_TEST_SUITE_P(
    Ways, NameFieldFocusTest,
    ::testing::Values(
        FocusWay{"TabbingIn", "SaveButton", [](QWidget* from, QLineEdit*) { QTest::keyClick(from, Qt::Key_Tab); }},
        FocusWay{"TabbingBackIn", "CancelButton",
                 [](QWidget* from, QLineEdit*) { QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier); }},
        FocusWay{"ByShortcut", "CancelButton",
                 [](QWidget*, QLineEdit* field) { field->setFocus(Qt::ShortcutFocusReason); }},
        FocusWay{"ByTheProgram", "SaveButton",
                 [](QWidget*, QLineEdit* field) { field->setFocus(Qt::OtherFocusReason); }}),
    [](const ::testing::TestParamInfo<FocusWay>& info) { return std::string(info.param.name); });

// Builds both windows through DesktopPlatform, the way the program does, rather than by hand.
TEST(DesktopPlatformProjectManager, StandsOverTheMainWindowAndItsSearchFieldGoesAtShutdown)
{
    DesktopPlatform platform;
    test::RecordingEvents mainEvents;
    const std::unique_ptr<MainWindowView> mainWindow = platform.CreateMainWindow(mainEvents, CommandControls());
    ManagerEventLog events;
    const std::unique_ptr<ProjectManagerView> manager = platform.CreateProjectManagerWindow(events);
    auto* window = dynamic_cast<ProjectManagerWindow*>(manager.get());
    ASSERT_NE(window, nullptr);
    // The manager's parent must be the main window's widget.
    EXPECT_EQ(window->parentWidget(), dynamic_cast<QWidget*>(mainWindow.get()));
    ASSERT_NE(window->findChild<QLineEdit*>("ProjectSearchField"), nullptr);

    // The search field must leave the manager's children while the manager window itself still
    // exists.
    platform.RemoveSearchFields();

    EXPECT_EQ(window->findChild<QLineEdit*>("ProjectSearchField"), nullptr);
}

} // namespace

#include "ProjectManagerWindowTest.moc"
