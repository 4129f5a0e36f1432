/*
 * Drives the preferences window through the scripted platform. Each test queues a script that acts
 * on the modal window's controls by object name and then presses Close. It opens the window
 * through ShowPreferences, then checks the settings file, the in-memory Settings, the login and
 * reminder files, and the launcher badges the platform recorded. The fixture's members share one
 * settings file and database, so a second opening within a test sees what the first one left. A
 * last test opens the same window from the running program's menu and checks that the new offset
 * and dock mode apply at once.
 */
#include "app/CommandTable.h"
#include "app/Preferences.h"

#include "state/Settings.h"
#include "list/RefreshTaskList.h"
#include "platform/desktop/LoginItem.h"
#include "platform/desktop/MainWindow.h"
#include "platform/desktop/PreferencesWindow.h"
#include "platform/desktop/ReminderTimer.h"
#include "state/ReminderSettings.h"
#include "tests/app/ProgramFixture.h"
#include "tests/platform/RecordingEvents.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// A control of the open preferences window.
template <typename Control> Control* InPreferences(const char* name)
{
    // Only a PreferencesWindow that is the active modal widget counts, so a call made while
    // another dialog is on top, or none, yields null and a failure that names the control.
    auto* window = dynamic_cast<PreferencesWindow*>(QApplication::activeModalWidget());
    auto* control = window ? window->findChild<Control*>(QLatin1String(name)) : nullptr;
    EXPECT_NE(control, nullptr) << name;
    return control;
}

QSpinBox* Spinner()
{
    return InPreferences<QSpinBox>("DueDateOffsetSpinner");
}

QCheckBox* Box(const char* name)
{
    return InPreferences<QCheckBox>(name);
}

void ClickBox(const char* name)
{
    QCheckBox* box = Box(name);
    // The click lands 8 pixels in from the left edge at mid-height rather than at the widget's
    // centre, where QTest clicks by default.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

void PressSpinnerKey(Qt::Key key)
{
    // Focus comes first so the key event reaches the spin box as a person's key press would; each
    // Spinner call looks the control up again.
    Spinner()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Spinner(), key);
}

void TypeDays(const char* text)
{
    Spinner()->setFocus(Qt::OtherFocusReason);
    // Selecting the inner line edit's text makes typed digits replace the shown value: "12" over a
    // shown 3 gives 12, not 312.
    Spinner()->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(Spinner(), text);
}

void ChooseDockMode(const QString& entry)
{
    QComboBox* selector = InPreferences<QComboBox>("DockModeSelector");
    const int index = selector->findText(entry);
    // ASSERT_GE only leaves this helper, so a missing entry fails the test but the script still
    // goes on to Close.
    ASSERT_GE(index, 0) << entry.toStdString();
    // Only the current index is set, with no activated signal as the fixture's Pick sends, so
    // these tests rely on the window reacting to the index change itself.
    selector->setCurrentIndex(index);
}

void ClickClose()
{
    QTest::mouseClick(InPreferences<QPushButton>("CloseButton"), Qt::LeftButton);
}

// Opens the preferences window directly, without running the program, over a fresh task database
// and settings file in new user folders.
class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest()
    {
        // The database exists before state points at it; the settings come from InitSettings on
        // the new file, so tests start from its defaults unless they overwrite state.Settings.
        MakeTaskDatabase(folders.DatabaseFile());
        state.DatabasePath = folders.DatabaseFile();
        state.Settings = InitSettings(folders.SettingsFile());
    }

    // Opens the window; person acts in it, and "Close" follows.
    void ShowPreferences(std::function<void()> person)
    {
        // The queued script acts inside the modal window, and Close is appended so that the window
        // ends and ShowPreferences returns.
        platform.dialogScripts.push_back([person] {
            person();
            ClickClose();
        });
        MainWindowContext context{state, *view, platform};
        // The namespace is spelled out because this member function hides the free
        // ShowPreferences; the callback only counts, so tests can check how often a reminder
        // change was reported.
        tandrel::ShowPreferences(context, [this] { ++remindersChanged; });
    }

    // Times the program was told, after the window closed, that the reminder changed.
    int remindersChanged = 0;

    // The stored value; -1000 when the key is missing.
    int Stored(const char* key) const
    {
        // -1000 is outside every value the tests store, so a missing key can't pass for a written
        // one.
        return QSettings(folders.SettingsFile(), QSettings::IniFormat).value(QLatin1String(key), -1000).toInt();
    }

    void Store(const char* key, int value) const { WriteSetting(folders.SettingsFile(), QLatin1String(key), value); }

    void AddTasks(int active, int completed) const
    {
        for (int i = 0; i < active; ++i)
            InsertTask(folders.DatabaseFile(), {});
        for (int i = 0; i < completed; ++i)
            InsertTask(folders.DatabaseFile(), {.status = QStringLiteral("Completed")});
    }

    // Reads the database into the list and badge once, so that a later test can tell whether a
    // mode change redraws them.
    void RefreshList()
    {
        MainWindowContext context{state, *view, platform};
        RefreshTaskList(context);
    }

    // Both labels are looked up by name each time and show what the window shows, apart from the
    // badges the platform records.
    QString Badge() const { return platform.window->findChild<QLabel*>(QStringLiteral("BadgeLabel"))->text(); }
    QString TaskCount() const { return platform.window->findChild<QLabel*>(QStringLiteral("TaskCountLabel"))->text(); }

    UserFolders folders;
    ScriptedPlatform platform;
    RecordingEvents events;
    ApplicationState state;
    // Declared last because members are built in declaration order and the view needs platform and
    // events to exist already.
    std::unique_ptr<MainWindowView> view = platform.CreateMainWindow(events, CommandControls());
};

// One parameter row: the action, the settings key, and the value expected both in the file and in
// the Settings field reached through the pointer-to-member.
struct ChangeCase {
    const char* name;
    std::function<void()> act;
    const char* key;
    int stored;
    std::int8_t Settings::*member;
};

class PreferencesChange : public PreferencesTest, public ::testing::WithParamInterface<ChangeCase> { };

// The store holds each change while the window is still open, and the value
// in memory follows.
TEST_P(PreferencesChange, IsStoredAtOnce)
{
    // -1 matches no expected value, so a script that never ran fails the comparison.
    int storedWhileOpen = -1;
    ShowPreferences([&] {
        GetParam().act();
        storedWhileOpen = Stored(GetParam().key);
    });

    EXPECT_EQ(storedWhileOpen, GetParam().stored);
    // .* applies the case's member pointer to the live Settings, so one test body covers every
    // field.
    EXPECT_EQ(state.Settings.*GetParam().member, GetParam().stored);
    // The window is brought to the front once per opening.
    EXPECT_EQ(platform.bringToFrontCalls, 1);
}

// The arrows move the shown 3 to 4 or 2, "Tasks Due Soon" stores 2 under DockTasks, and the login
// box writes the key Login; each case's name becomes its test name, so names stay unique.
INSTANTIATE_TEST_SUITE_P(
    Controls, PreferencesChange,
    ::testing::Values(
        ChangeCase{"ShowDue", [] { ClickBox("ShowDueCheckbox"); }, "ShowDue", 1, &Settings::ShowDue},
        ChangeCase{"Sound", [] { ClickBox("SoundCheckbox"); }, "Sound", 1, &Settings::Sound},
        ChangeCase{"AutoBackups", [] { ClickBox("AutoBackupsCheckbox"); }, "AutoBackups", 1, &Settings::AutoBackups},
        ChangeCase{"ShowDueTwice",
                   [] {
                       // Both clicks fall in one opening, so the file ends at 0 again.
                       ClickBox("ShowDueCheckbox");
                       ClickBox("ShowDueCheckbox");
                   },
                   "ShowDue", 0, &Settings::ShowDue},
        ChangeCase{"UpArrow", [] { PressSpinnerKey(Qt::Key_Up); }, "DueDates", 4, &Settings::DueDates},
        ChangeCase{"DownArrow", [] { PressSpinnerKey(Qt::Key_Down); }, "DueDates", 2, &Settings::DueDates},
        ChangeCase{"TypedDays", [] { TypeDays("12"); }, "DueDates", 12, &Settings::DueDates},
        ChangeCase{"DockMode", [] { ChooseDockMode(QStringLiteral("Tasks Due Soon")); }, "DockTasks", 2,
                   &Settings::DockTasks},
        ChangeCase{"StartAtLogin", [] { ClickBox("StartAtLoginCheckbox"); }, "Login", 1, &Settings::Login}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, ShowsTheSettingsAsTheyAre)
{
    // Each field gets a value that tells it apart in the read-back; DockTasks 1 shows as
    // "Completed Task %".
    state.Settings = {.ShowDue = 1, .AutoBackups = 0, .DueDates = 9, .Login = 1, .DockTasks = 1, .Sound = 0};
    QStringList shown;

    ShowPreferences([&] {
        shown << QString::number(Spinner()->value());
        // This order fixes the order of the expected list: ShowDue, Sound, AutoBackups,
        // StartAtLogin.
        for (const char* box : {"ShowDueCheckbox", "SoundCheckbox", "AutoBackupsCheckbox", "StartAtLoginCheckbox"})
            shown << (Box(box)->isChecked() ? "ticked" : "clear");
        shown << InPreferences<QComboBox>("DockModeSelector")->currentText();
    });

    EXPECT_EQ(shown, QStringList({"9", "ticked", "clear", "clear", "ticked", "Completed Task %"}));
    // Login is 1 in memory, yet showing the box ticked creates no login entry.
    EXPECT_FALSE(QFileInfo::exists(LoginItemPath())) << "opening the window writes nothing";
}

TEST_F(PreferencesTest, ADueDateOffsetOfZeroShowsThreeAndIsNotStored)
{
    // 0 goes into both file and memory; the window shows 3 and puts 3 in memory, while the file
    // keeps 0 because no control was changed.
    Store("DueDates", 0);
    state.Settings.DueDates = 0;
    int shown = 0;

    ShowPreferences([&] { shown = Spinner()->value(); });

    EXPECT_EQ(shown, 3);
    EXPECT_EQ(state.Settings.DueDates, 3);
    EXPECT_EQ(Stored("DueDates"), 0);
}

TEST_F(PreferencesTest, TheSpinnerNeverLeavesOneToThirty)
{
    const struct {
        std::int8_t inMemory;
        Qt::Key key;
    } bounds[] = {{30, Qt::Key_Up}, {1, Qt::Key_Down}};
    for (const auto& bound : bounds) {
        SCOPED_TRACE(int(bound.inMemory));
        // Another value in the store shows whether anything was written.
        Store("DueDates", 7);
        state.Settings.DueDates = bound.inMemory;
        int shown = 0;

        ShowPreferences([&] {
            PressSpinnerKey(bound.key);
            shown = Spinner()->value();
        });

        EXPECT_EQ(shown, bound.inMemory);
        EXPECT_EQ(state.Settings.DueDates, bound.inMemory);
        // Still 7 shows no write happened, and memory keeps the bound rather than taking the
        // file's 7.
        EXPECT_EQ(Stored("DueDates"), 7);
    }
}

TEST_F(PreferencesTest, TheDockModeRedrawsTheBadgeFromTheWholeDatabase)
{
    // 4 active and 3 completed: the percentage mode gives 3 / 7 = 42.857..., shown as 42.9%, and
    // the active mode gives 4.
    AddTasks(4, 3);
    RefreshList();
    // A stale count label and an emptied badge list show that a mode change rereads the database,
    // rewriting the label as "7 Tasks found".
    view->TaskList().SetTaskCountText(QStringLiteral("stale"));
    platform.badges.clear();
    QStringList badges;

    ShowPreferences([&] {
        ChooseDockMode(QStringLiteral("Completed Task %"));
        badges << Badge() << TaskCount();
        ChooseDockMode(QStringLiteral("Active Tasks"));
        badges << Badge();
    });

    EXPECT_EQ(badges, QStringList({"42.9%", "7 Tasks found", "4"}));
    // One badge per mode change: the percentage badge carries progress and no count, the active
    // badge a count and no progress.
    ASSERT_EQ(platform.badges.size(), 2);
    EXPECT_EQ(platform.badges[0].text, "42.9%");
    EXPECT_EQ(platform.badges[0].count, std::nullopt);
    ASSERT_TRUE(platform.badges[0].progress.has_value());
    EXPECT_DOUBLE_EQ(*platform.badges[0].progress, 3.0 / 7.0);
    EXPECT_EQ(platform.badges[1], (LauncherBadge{QStringLiteral("4"), 4, std::nullopt}));
    // Active Tasks, the last choice, is stored as 0.
    EXPECT_EQ(Stored("DockTasks"), 0);
}

TEST_F(PreferencesTest, AnEmptyDatabaseShowsNoActiveTasks)
{
    state.Settings.DockTasks = 1;
    QString badge;

    ShowPreferences([&] {
        ChooseDockMode(QStringLiteral("Active Tasks"));
        badge = Badge();
    });

    // With no tasks the active badge still carries the count 0 instead of being dropped.
    EXPECT_EQ(badge, "0");
    EXPECT_EQ(platform.badges.last(), (LauncherBadge{QStringLiteral("0"), 0, std::nullopt}));
}

TEST_F(PreferencesTest, ADatabaseThatCannotBeOpenedLeavesTheCountsOfTheLastChange)
{
    AddTasks(4, 3);
    QStringList badges;

    ShowPreferences([&] {
        ChooseDockMode(QStringLiteral("Completed Task %"));
        // The database and its WAL and SHM files go while the window is open, so the second mode
        // change cannot read counts.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(folders.DatabaseFile() + QLatin1String(suffix));
        ChooseDockMode(QStringLiteral("Active Tasks"));
        badges << Badge();
    });

    // 4 is the active count read during the first change, reused when the database is gone.
    EXPECT_EQ(badges, QStringList{"4"});
    EXPECT_EQ(Stored("DockTasks"), 0) << "the mode is stored all the same";
}

TEST_F(PreferencesTest, StartAtLoginWritesTheEntryAndRemovesIt)
{
    QByteArray entry;
    ShowPreferences([&] {
        ClickBox("StartAtLoginCheckbox");
        // The entry is read while this window is open, since the second opening below removes it.
        QFile file(LoginItemPath());
        if (file.open(QIODevice::ReadOnly))
            entry = file.readAll();
    });
    EXPECT_EQ(entry, LoginItemText(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(Stored("Login"), 1);

    bool ticked = true;
    // This opening starts from the Login 1 the first one stored, so the click clears the box.
    ShowPreferences([&] {
        ClickBox("StartAtLoginCheckbox");
        ticked = Box("StartAtLoginCheckbox")->isChecked();
    });
    EXPECT_FALSE(ticked);
    EXPECT_FALSE(QFileInfo::exists(LoginItemPath()));
    EXPECT_EQ(Stored("Login"), 0);
    EXPECT_EQ(state.Settings.Login, 0);
}

TEST_F(PreferencesTest, AnAutostartFolderThatIsAFileStillStoresLogin)
{
    // A plain file takes the name autostart inside the config folder, so no folder of that name
    // can be made there.
    ASSERT_TRUE(QDir().mkpath(folders.ConfigFolder()));
    QFile blocker(folders.ConfigFolder() + "/autostart");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    bool ticked = false;

    ShowPreferences([&] {
        ClickBox("StartAtLoginCheckbox");
        ticked = Box("StartAtLoginCheckbox")->isChecked();
    });

    // The box stays ticked and Login is stored although no entry could be written, and the
    // blocking file is left in place.
    EXPECT_TRUE(ticked);
    EXPECT_EQ(Stored("Login"), 1);
    EXPECT_EQ(state.Settings.Login, 1);
    EXPECT_TRUE(QFileInfo(folders.ConfigFolder() + "/autostart").isFile());
}

// A box shows ticked for 1 only; a click on a box that shows clear ticks it,
// also when another program stored a value other than 0 or 1.
TEST_F(PreferencesTest, AClickOnAClearBoxTicksItWhateverWasStored)
{
    // Values other than 0 or 1 go into both file and memory; ShowDue 2 shows as clear.
    Store("ShowDue", 2);
    Store("Login", 5);
    state.Settings.ShowDue = 2;
    state.Settings.Login = 5;
    QStringList shown;

    ShowPreferences([&] {
        shown << (Box("ShowDueCheckbox")->isChecked() ? "ticked" : "clear");
        ClickBox("ShowDueCheckbox");
        ClickBox("StartAtLoginCheckbox");
        shown << (Box("ShowDueCheckbox")->isChecked() ? "ticked" : "clear");
        shown << (Box("StartAtLoginCheckbox")->isChecked() ? "ticked" : "clear");
    });

    EXPECT_EQ(shown, QStringList({"clear", "ticked", "ticked"}));
    // Each click stores 1, whatever was there before, and the login click also writes the entry.
    EXPECT_EQ(Stored("ShowDue"), 1);
    EXPECT_EQ(Stored("Login"), 1);
    EXPECT_TRUE(QFileInfo::exists(LoginItemPath()));
}

void SetReminderTime(const QTime& time)
{
    // Focus first, as a person's edit would have it; setTime then changes the time directly.
    QTimeEdit* field = InPreferences<QTimeEdit>("ReminderTimeField");
    field->setFocus(Qt::OtherFocusReason);
    field->setTime(time);
}

TEST_F(PreferencesTest, RemindMeAtWritesTheTimerAndRemovesIt)
{
    QStringList shown;
    ShowPreferences([&] {
        shown << (Box("ReminderCheckbox")->isChecked() ? "ticked" : "clear")
              << InPreferences<QTimeEdit>("ReminderTimeField")->time().toString("HH:mm");
        ClickBox("ReminderCheckbox");
        shown << (Box("ReminderCheckbox")->isChecked() ? "ticked" : "clear");
        SetReminderTime(QTime(7, 45));
    });

    EXPECT_EQ(shown, QStringList({"clear", "09:00", "ticked"})) << "off by default, at 09:00";
    EXPECT_EQ(LoadReminderSettings(folders.SettingsFile()).on, true);
    EXPECT_EQ(LoadReminderSettings(folders.SettingsFile()).time, QTime(7, 45));
    // Turning reminders on writes a timer file holding the chosen time, plus a symbolic link to
    // it.
    QFile timer(ReminderTimerPath());
    ASSERT_TRUE(timer.open(QIODevice::ReadOnly));
    EXPECT_EQ(timer.readAll(), ReminderTimerText(QTime(7, 45)));
    EXPECT_TRUE(QFileInfo(ReminderTimerLinkPath()).isSymLink());
    EXPECT_EQ(remindersChanged, 1) << "once, when the window closed";

    // This opening starts with the box ticked, so the click turns reminders off.
    ShowPreferences([&] { ClickBox("ReminderCheckbox"); });

    EXPECT_EQ(LoadReminderSettings(folders.SettingsFile()).on, false);
    EXPECT_EQ(LoadReminderSettings(folders.SettingsFile()).time, QTime(7, 45)) << "the time is kept for next time";
    // Turning off removes the timer, the service file and the link, while the stored time stays.
    EXPECT_FALSE(QFileInfo::exists(ReminderTimerPath()));
    EXPECT_FALSE(QFileInfo::exists(ReminderServicePath()));
    EXPECT_FALSE(QFileInfo(ReminderTimerLinkPath()).isSymLink());
    EXPECT_EQ(remindersChanged, 2);
}

TEST_F(PreferencesTest, ATimeChangedWhileRemindersAreOffWritesNoTimer)
{
    // With reminders off, the time is stored but no timer is written, yet the window still reports
    // one change on closing, as the count of 1 below shows.
    ShowPreferences([&] { SetReminderTime(QTime(18, 0)); });

    EXPECT_EQ(LoadReminderSettings(folders.SettingsFile()).time, QTime(18, 0));
    EXPECT_FALSE(LoadReminderSettings(folders.SettingsFile()).on);
    EXPECT_FALSE(QFileInfo::exists(ReminderTimerPath()));

    ShowPreferences([] {});
    EXPECT_EQ(remindersChanged, 1) << "a window closed without a change of the reminder tells nothing";
}

// Runs the whole program instead of calling ShowPreferences directly.
class PreferencesMenuTest : public ProgramWithTasksFixture { };

// The preferences take effect at once: the badge follows its mode, and the
// next new task gets the new offset.
TEST_F(PreferencesMenuTest, OpenFromTheFileMenuAndTakeEffectAtOnce)
{
    // One completed and one active task give 50.0% while the window is open; after the new task, 1
    // of 3 gives 33.3%.
    AddTask({.status = QStringLiteral("Completed")});
    AddTask({});
    QString badgeWhileOpen;
    // Queued before the program starts, this script runs once the menu command opens the
    // preferences, and ends with Close before the Add click.
    platform.dialogScripts.push_back([&] {
        ChooseDockMode(QStringLiteral("Completed Task %"));
        badgeWhileOpen = Find<QLabel>("BadgeLabel")->text();
        TypeDays("5");
        ClickClose();
    });
    QString dueDate;

    RunProgram([&] {
        Find<QAction>("MenuCommand207")->trigger();
        Click("AddTaskButton");
        // The new task is the selected one; its due_date column is read straight from the
        // database.
        dueDate = Stored(State().SelectedTaskId, "due_date");
    });

    EXPECT_EQ(badgeWhileOpen, "50.0%");
    EXPECT_EQ(platform.badges.last().text, "33.3%") << "the list's refresh after the new task keeps the new mode";
    // The typed 5 days apply to the very next task: today plus 5, in yyyy-MM-dd.
    EXPECT_EQ(dueDate, QDate::currentDate().addDays(5).toString(QStringLiteral("yyyy-MM-dd")));
    // 1 is the Completed Task % mode chosen in the script.
    EXPECT_EQ(State().Settings.DockTasks, 1);
}

} // namespace
