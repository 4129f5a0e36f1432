/*
 * Tests the modal Preferences window: its fixed size with no title-bar buttons, the layout and
 * ranges of its controls, the setters that change what it shows without reporting, each person
 * action mapped to exactly its event sequence, its tab order, and its accessible names.
 * PreferencesEventLog writes each callback as a string carrying its argument. PersonAtTheDialog
 * plays the scripted actions inside Run once the window is active. The setters are called before
 * Open so each case starts from known values.
 */
#include "platform/desktop/PreferencesWindow.h"
#include "tests/platform/DescribedControls.h"
#include "tests/platform/DialogControls.h"
#include "tests/platform/PersonAtTheDialog.h"
#include "tests/support/QtPrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace tandrel;
using tandrel::test::ExpectControls;
using tandrel::test::FindControl;
using tandrel::test::PersonAtTheDialog;
using tandrel::test::TitleBarButtons;

namespace {

struct PreferencesEventLog : PreferencesEvents {
    QStringList log;

    // Each entry carries its argument, so a test sees both what changed and to what, e.g.
    // "DueDateOffsetChanged 6".
    void DueDateOffsetChanged(int days) override { log << QStringLiteral("DueDateOffsetChanged %1").arg(days); }
    // The box is logged as its enum's integer; the cases expect ShowDue 0, Sound 1, AutoBackups 2
    // and StartAtLogin 3.
    void BoxClicked(PreferenceBox box) override { log << QStringLiteral("BoxClicked %1").arg(int(box)); }
    void DockModeChosen(int index) override { log << QStringLiteral("DockModeChosen %1").arg(index); }
    void ReminderClicked() override { log << QStringLiteral("ReminderClicked"); }
    void ReminderTimeChanged(const QTime& time) override
    {
        // Formatted as HH:mm, so one hour up from 9:00 logs "ReminderTimeChanged 10:00".
        log << QStringLiteral("ReminderTimeChanged %1").arg(time.toString(QStringLiteral("HH:mm")));
    }
    void CloseClicked() override { log << QStringLiteral("CloseClicked"); }
};

QSpinBox* SpinnerOf(const QWidget& window)
{
    return FindControl<QSpinBox>(window, "DueDateOffsetSpinner");
}

QComboBox* DockModeOf(const QWidget& window)
{
    return FindControl<QComboBox>(window, "DockModeSelector");
}

class PreferencesWindowTest : public ::testing::Test {
protected:
    void Open(std::function<void(QDialog&)> person = nullptr)
    {
        loop.person = std::move(person);
        window.Run();
    }

    QMainWindow mainWindow;
    PreferencesEventLog events;
    PersonAtTheDialog loop;
    // Declared last so that mainWindow, events and loop exist before the window takes them.
    PreferencesWindow window{&mainWindow, events, loop};
};

TEST_F(PreferencesWindowTest, IsAFixedModalWindowWithoutTitleBarButtons)
{
    Open();

    EXPECT_EQ(window.windowTitle(), "Preferences");
    EXPECT_EQ(window.size(), QSize(380, 300));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the window cannot be resized";
    EXPECT_EQ(window.parentWidget(), &mainWindow);
    EXPECT_EQ(QApplication::activeModalWidget(), &window);
    // An empty list: no close, minimise or other title-bar buttons.
    EXPECT_EQ(TitleBarButtons(window), QStringList());

    window.Close();

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(events.log, QStringList());
}

TEST_F(PreferencesWindowTest, ShowsItsControlsWhereTheyBelong)
{
    Open();

    ExpectControls(window,
                   {
                       {"DueDateOffsetLabel", "Set Due Date Offset (in days)", {20, 32, 220, 24}},
                       {"DueDateOffsetSpinner", "", {220, 28, 80, 26}},
                       {"ShowDueCheckbox", "Perform Overdue / Upcoming Task check at start", {20, 70, 340, 22}},
                       {"SoundCheckbox", "Play Sound on Overdue / Upcoming Task check", {20, 100, 340, 22}},
                       {"AutoBackupsCheckbox", "Enable automatic database backups", {20, 130, 340, 22}},
                       {"DockModeLabel", "Display in Dock", {20, 172, 300, 22}},
                       {"DockModeSelector", "", {130, 170, 170, 25}},
                       {"ReminderCheckbox", "Remind me at", {20, 201, 110, 22}},
                       {"ReminderTimeField", "", {130, 200, 80, 24}},
                       {"StartAtLoginCheckbox", "Start at Login", {20, 230, 300, 22}},
                       {"CloseButton", "Close", {280, 260, 80, 25}},
                   });
    const QSpinBox* spinner = SpinnerOf(window);
    // The 1 to 30 range is what the boundary and typing cases below rely on.
    EXPECT_EQ(spinner->minimum(), 1);
    EXPECT_EQ(spinner->maximum(), 30);
    EXPECT_EQ(spinner->alignment(), Qt::AlignCenter);
    const QComboBox* dockMode = DockModeOf(window);
    ASSERT_EQ(dockMode->count(), 3);
    EXPECT_EQ(dockMode->itemText(0), "Active Tasks");
    EXPECT_EQ(dockMode->itemText(1), "Completed Task %");
    EXPECT_EQ(dockMode->itemText(2), "Tasks Due Soon");
    EXPECT_TRUE(FindControl<QPushButton>(window, "CloseButton")->isDefault());
}

TEST_F(PreferencesWindowTest, ShowsWhatTheProgramSetsAndReportsNothingOfIt)
{
    // Set while the window is hidden, to show that the values still appear once it opens.
    window.SetDueDateOffset(7);
    window.SetBoxTicked(PreferenceBox::Sound, true);
    window.SetBoxTicked(PreferenceBox::StartAtLogin, true);
    window.SetDockMode(2);
    window.SetReminder(true, QTime(7, 15));
    Open();

    EXPECT_EQ(SpinnerOf(window)->value(), 7);
    // Boxes never set stay unticked.
    EXPECT_FALSE(FindControl<QCheckBox>(window, "ShowDueCheckbox")->isChecked());
    EXPECT_TRUE(FindControl<QCheckBox>(window, "SoundCheckbox")->isChecked());
    EXPECT_FALSE(FindControl<QCheckBox>(window, "AutoBackupsCheckbox")->isChecked());
    EXPECT_TRUE(FindControl<QCheckBox>(window, "StartAtLoginCheckbox")->isChecked());
    EXPECT_EQ(DockModeOf(window)->currentIndex(), 2);
    EXPECT_TRUE(FindControl<QCheckBox>(window, "ReminderCheckbox")->isChecked());
    EXPECT_EQ(FindControl<QTimeEdit>(window, "ReminderTimeField")->time(), QTime(7, 15));

    // A mode without an entry selects none; a day count beyond the range shows its bound.
    window.SetDockMode(5);
    window.SetDueDateOffset(45);
    window.SetBoxTicked(PreferenceBox::StartAtLogin, false);
    EXPECT_EQ(DockModeOf(window)->currentIndex(), -1);
    // 45 is above the maximum of 30, so the spinner shows 30.
    EXPECT_EQ(SpinnerOf(window)->value(), 30);
    EXPECT_FALSE(FindControl<QCheckBox>(window, "StartAtLoginCheckbox")->isChecked());
    // None of these setter calls, before or after opening, reported anything.
    EXPECT_EQ(events.log, QStringList());
}

struct PreferencesAction {
    const char* name;
    int offset; // the spinner's value before the action
    std::function<void(PreferencesWindow&)> act;
    QStringList reported;
};

class PreferencesActionTest : public PreferencesWindowTest, public ::testing::WithParamInterface<PreferencesAction> { };

// Each thing a person does is reported once, as itself, and none of them ends
// the window: that is the program's to decide.
TEST_P(PreferencesActionTest, ReportsExactlyItsEventAndLeavesTheWindowOpen)
{
    // Dock mode 0 means Down reaches 1 and re-choosing 0 is no change; a 9:00 reminder means one
    // hour up gives 10:00.
    window.SetDueDateOffset(GetParam().offset);
    window.SetDockMode(0);
    window.SetReminder(false, QTime(9, 0));

    Open([](QDialog& dialog) { GetParam().act(static_cast<PreferencesWindow&>(dialog)); });

    EXPECT_EQ(events.log, GetParam().reported);
    EXPECT_TRUE(window.isVisible());
}

// On the box itself, as a person clicks it, whatever the length of its caption.
void ClickBox(PreferencesWindow& window, const char* name)
{
    QCheckBox* box = FindControl<QCheckBox>(window, name);
    // Clicks 8 pixels from the left edge, half-way down, where the box sits, instead of QTest's
    // default of the widget's centre.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

void Click(PreferencesWindow& window, const char* name)
{
    // QAbstractButton finds any button kind by name.
    QTest::mouseClick(FindControl<QAbstractButton>(window, name), Qt::LeftButton);
}

void PressKey(QWidget* control, Qt::Key key)
{
    // Gives the control focus first, so the key is handled as if the person had moved there.
    control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(control, key);
}

INSTANTIATE_TEST_SUITE_P(
    PersonActions, PreferencesActionTest,
    ::testing::Values(
        PreferencesAction{
            "UpArrow", 5, [](PreferencesWindow& w) { PressKey(SpinnerOf(w), Qt::Key_Up); }, {"DueDateOffsetChanged 6"}},
        PreferencesAction{"DownArrow",
                          5,
                          [](PreferencesWindow& w) { PressKey(SpinnerOf(w), Qt::Key_Down); },
                          {"DueDateOffsetChanged 4"}},
        PreferencesAction{"UpArrowAtThirty", 30, [](PreferencesWindow& w) { PressKey(SpinnerOf(w), Qt::Key_Up); }, {}},
        PreferencesAction{"DownArrowAtOne", 1, [](PreferencesWindow& w) { PressKey(SpinnerOf(w), Qt::Key_Down); }, {}},
        PreferencesAction{"TypingADayCount",
                          5,
                          [](PreferencesWindow& w) {
                              QSpinBox* spinner = SpinnerOf(w);
                              spinner->setFocus(Qt::OtherFocusReason);
                              // Selecting all makes the typed digits replace the 5 instead of
                              // adding to it.
                              spinner->findChild<QLineEdit*>()->selectAll();
                              // "1" replaces the 5 and reports 1, then "2" makes 12 and reports
                              // again: one report per keystroke that changes the value.
                              QTest::keyClicks(spinner, "12");
                          },
                          {"DueDateOffsetChanged 1", "DueDateOffsetChanged 12"}},
        PreferencesAction{"TypingBeyondTheRange",
                          5,
                          [](PreferencesWindow& w) {
                              QSpinBox* spinner = SpinnerOf(w);
                              spinner->setFocus(Qt::OtherFocusReason);
                              spinner->findChild<QLineEdit*>()->selectAll();
                              // The first "9" reports 9; the second would make 99, above 30, so it
                              // is refused and nothing more is reported.
                              QTest::keyClicks(spinner, "99");
                          },
                          {"DueDateOffsetChanged 9"}},
        PreferencesAction{
            "ClickingShowDue", 5, [](PreferencesWindow& w) { ClickBox(w, "ShowDueCheckbox"); }, {"BoxClicked 0"}},
        PreferencesAction{
            "ClickingSound", 5, [](PreferencesWindow& w) { ClickBox(w, "SoundCheckbox"); }, {"BoxClicked 1"}},
        PreferencesAction{"ClickingAutoBackups",
                          5,
                          [](PreferencesWindow& w) { ClickBox(w, "AutoBackupsCheckbox"); },
                          {"BoxClicked 2"}},
        PreferencesAction{"ClickingStartAtLogin",
                          5,
                          [](PreferencesWindow& w) { ClickBox(w, "StartAtLoginCheckbox"); },
                          {"BoxClicked 3"}},
        PreferencesAction{"ClickingRemindMeAt",
                          5,
                          [](PreferencesWindow& w) { ClickBox(w, "ReminderCheckbox"); },
                          {"ReminderClicked"}},
        PreferencesAction{"ArrowingTheReminderTime",
                          5,
                          [](PreferencesWindow& w) {
                              QTimeEdit* field = FindControl<QTimeEdit>(w, "ReminderTimeField");
                              field->setFocus(Qt::OtherFocusReason);
                              // The hour section is chosen so that Up adds an hour, 9:00 to 10:00.
                              field->setCurrentSection(QDateTimeEdit::HourSection);
                              QTest::keyClick(field, Qt::Key_Up);
                          },
                          {"ReminderTimeChanged 10:00"}},
        PreferencesAction{"ChoosingAnotherDockMode",
                          5,
                          [](PreferencesWindow& w) { DockModeOf(w)->setCurrentIndex(1); },
                          {"DockModeChosen 1"}},
        PreferencesAction{"ChoosingTheSameDockMode",
                          5,
                          [](PreferencesWindow& w) {
                              DockModeOf(w)->setCurrentIndex(0);
                              // Setting index 0 again changes nothing, and the explicit
                              // activated(0) mimics a person picking the entry already shown; the
                              // expected empty log shows neither is reported.
                              Q_EMIT DockModeOf(w)->activated(0);
                          },
                          {}},
        PreferencesAction{"ArrowingThroughTheDockModes",
                          5,
                          [](PreferencesWindow& w) { PressKey(DockModeOf(w), Qt::Key_Down); },
                          {"DockModeChosen 1"}},
        PreferencesAction{"ClickingClose", 5, [](PreferencesWindow& w) { Click(w, "CloseButton"); }, {"CloseClicked"}},
        PreferencesAction{"PressingReturn",
                          5,
                          [](PreferencesWindow& w) { PressKey(SpinnerOf(w), Qt::Key_Return); },
                          {"CloseClicked"}},
        PreferencesAction{"PressingEscape",
                          5,
                          [](PreferencesWindow& w) { PressKey(SpinnerOf(w), Qt::Key_Escape); },
                          {"CloseClicked"}}),
    [](const ::testing::TestParamInfo<PreferencesAction>& info) { return std::string(info.param.name); });

// Tab goes through the window in reading order, the reminder's two controls
// between the badge's mode and "Start at Login".
TEST_F(PreferencesWindowTest, TabFollowsTheReadingOrder)
{
    // The expected tab order, with the reminder checkbox and its time field between the dock mode
    // selector and Start at Login.
    const QStringList controls{"DueDateOffsetSpinner", "ShowDueCheckbox",      "SoundCheckbox",
                               "AutoBackupsCheckbox",  "DockModeSelector",     "ReminderCheckbox",
                               "ReminderTimeField",    "StartAtLoginCheckbox", "CloseButton"};
    QStringList reached;
    QWidget* control = FindControl<QWidget>(window, "DueDateOffsetSpinner");
    // The focus chain may hold other widgets and may loop, so only the first visit of each listed
    // name counts, and 100 steps bound the walk.
    for (int step = 0; step < 100 && reached.size() < controls.size(); ++step) {
        if (controls.contains(control->objectName()) && !reached.contains(control->objectName()))
            reached << control->objectName();
        control = control->nextInFocusChain();
    }
    EXPECT_EQ(reached, controls);
}

// A screen reader names every control the keyboard reaches, and the mouse finds a tooltip on each.
TEST_F(PreferencesWindowTest, EveryControlHasANameAndATooltip)
{
    // An empty list means every control the keyboard reaches has an accessible name and a tooltip.
    EXPECT_EQ(test::UndescribedControls(&window), QStringList());
}

} // namespace
