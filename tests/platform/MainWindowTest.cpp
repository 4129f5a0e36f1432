/*
 * Tests the main window as a person and as the program meet it: layout, menus, shortcuts, focus
 * order and reports. The fixture builds a MainWindow around a RecordingEvents log, the command
 * controls, the search fields and a PersonAtTheDialog. Every report becomes a line such as
 * "CommandChosen 421" in events.log. Some reports are queued, so tests call DeliverQueuedReports
 * before reading the log. Program setters are checked to report nothing, and a person's clicks and
 * keys to report exactly once. Tests that need focus or key delivery call ShowActive first.
 */
#include "app/CommandTable.h"
#include "tests/platform/DescribedControls.h"
#include "tests/support/QtPrinting.h"
#include "tests/platform/ClearButton.h"
#include "tests/platform/DialogControls.h"
#include "tests/platform/PersonAtTheDialog.h"
#include "tests/platform/RecordingEvents.h"
#include "editor/ShowField.h"
#include "platform/desktop/MainWindow.h"
#include "platform/desktop/SearchFields.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace tandrel;
using tandrel::test::RecordingEvents;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    // Returns nullptr after recording a failure when no child has that name, so a caller that
    // dereferences the result should check it first.
    template <typename Control = QWidget> Control* Find(const char* name)
    {
        return test::FindControl<Control>(window, name);
    }

    // Qt gives keyboard focus only within the active window, so focus and key tests wait here for
    // activation. The ASSERT returns only from this helper.
    void ShowActive()
    {
        window.Activate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Lets queued reports arrive, as the event loop would between two events.
    static void DeliverQueuedReports() { QCoreApplication::processEvents(); }

    // The second value is true for odd rows. RowsShowTheirTextWithFinishedTasksGrey shows that
    // this flag greys a row.
    QList<ListRow> SomeRows(int count)
    {
        QList<ListRow> rows;
        for (int row = 0; row < count; ++row)
            rows.append({QStringLiteral("Task %1").arg(row), row % 2 == 1});
        return rows;
    }

    RecordingEvents events;
    SearchFields searchFields;
    test::PersonAtTheDialog person;
    // window is declared last because it holds references to the three members above it.
    MainWindow window{events, CommandControls(), searchFields, person};
};

TEST_F(MainWindowTest, HasItsTitleAndAFixedContentArea)
{
    ShowActive();

    EXPECT_EQ(window.windowTitle(), "Tandrel v1.02");
    EXPECT_EQ(window.centralWidget()->size(), QSize(880, 700));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the window cannot be resized";
    auto* list = Find<QListView>("TaskList");
    // Focus arrives through events after activation, so the check waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
    EXPECT_TRUE(window.IsActiveWindow());
}

// On X11 Qt turns the flags into the window's Motif hints and the equal
// minimum and maximum into its size hints.
TEST_F(MainWindowTest, AsksForCloseAndMinimiseButtonsAndOneSize)
{
    ShowActive();
    const QWindow* handle = window.windowHandle();
    ASSERT_NE(handle, nullptr);

    const Qt::WindowFlags buttons = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowFullscreenButtonHint
        | Qt::WindowContextHelpButtonHint;
    // Checks both the widget's flags and those of its native window, since both are read when the
    // window is mapped.
    for (const Qt::WindowFlags flags : {window.windowFlags(), handle->flags()}) {
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "without it Qt adds the maximise button back";
        // Qt adds the window menu to a close button; it asks for no function of its own.
        EXPECT_EQ(flags & buttons,
                  Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                      | Qt::WindowCloseButtonHint);
    }
    // Equal minimum and maximum on the native window become the one-size hint, and that size is
    // the window's own.
    EXPECT_EQ(handle->minimumSize(), handle->maximumSize());
    EXPECT_EQ(handle->minimumSize(), window.size());
}

TEST_F(MainWindowTest, ListBackgroundIsSetFromTheColour)
{
    window.SetListBackground({41, 38, 32});

    EXPECT_EQ(Find("TaskList")->palette().color(QPalette::Base), QColor(41, 38, 32));
}

// Describes one control of the window: its object name, its Qt class name, its expected caption,
// the object name of its parent, its frame in parent coordinates, whether a button shows an icon,
// and its font pixel size.
struct ControlCase {
    const char* name;
    const char* kind;
    // nullptr: the control has no caption to check.
    const char* caption;
    const char* parent;
    QRect frame;
    bool hasIcon;
    // 0: the desktop's font size.
    int pixelSize;
};

// Object names of the two parents. A frame is relative to one of them.
constexpr const char* Content = "MainWindowContent";
constexpr const char* Frame = "EditorFrame";

// DueDatePicker and TagsField belong to Content although they sit over the editor. The picker at
// (450, 174) in Content is (110, 154) inside EditorFrame, which stands at (340, 20).
const ControlCase Controls[] = {
    {"ProjectSelector", "QComboBox", nullptr, Content, {20, 20, 224, 25}, false, 0},
    {"ManageProjectsButton", "QPushButton", "Manage", Content, {248, 20, 80, 25}, false, 0},
    {"SearchField", "QLineEdit", "", Content, {20, 52, 304, 26}, false, 0},
    {"FilterSegments", "QWidget", nullptr, Content, {20, 100, 300, 24}, false, 0},
    {"FilterValueSelector", "QComboBox", nullptr, Content, {20, 130, 160, 24}, false, 0},
    {"AttachmentsOnlyToggle", "QToolButton", "", Content, {186, 130, 40, 24}, true, 0},
    {"TodaysTasksToggle", "QToolButton", "", Content, {236, 130, 40, 24}, true, 0},
    {"BadgeLabel", "QLabel", "", Content, {280, 130, 40, 24}, false, 0},
    {"TaskList", "QListView", nullptr, Content, {20, 160, 300, 422}, false, 0},
    {"TaskCountLabel", "QLabel", "", Content, {10, 594, 170, 24}, false, 12},
    {"ListPreparationProgress", "QProgressBar", nullptr, Content, {20, 622, 300, 14}, false, 10},
    {"CopyTaskButton", "QPushButton", "Copy", Content, {170, 588, 64, 30}, true, 0},
    {"MoveTaskButton", "QPushButton", "Move", Content, {250, 588, 64, 30}, true, 0},
    {"AddTaskButton", "QPushButton", "Add Task (Ctrl+N)", Content, {20, 640, 200, 40}, true, 0},
    {"DeleteTaskButton", "QPushButton", "", Content, {250, 640, 70, 40}, true, 0},
    {"EmptyListHint",
     "QLabel",
     "\n\nClick 'Add Task (Ctrl+N)' to create a new Task entry.\n",
     Content,
     {364, 120, 474, 160},
     false,
     0},
    {"UserGuideButton", "QPushButton", "Read the Tandrel User Guide", Content, {494, 200, 230, 32}, false, 0},
    {"EditorFrame", "QFrame", nullptr, Content, {340, 20, 520, 660}, false, 0},
    {"TaskTitleField", "QLineEdit", "", Frame, {100, 36, 390, 24}, false, 0},
    {"StatusSelector", "QComboBox", nullptr, Frame, {100, 76, 120, 24}, false, 0},
    {"PinTaskButton", "QPushButton", "Pin Task", Frame, {320, 110, 120, 32}, true, 0},
    {"ShareButton", "QPushButton", "", Frame, {450, 110, 40, 32}, true, 0},
    {"PrioritySelector", "QComboBox", nullptr, Frame, {100, 116, 120, 24}, false, 0},
    {"DueDatePicker", "QDateEdit", nullptr, Content, {450, 174, 120, 22}, false, 0},
    {"AddToCalendarCheckbox", "QCheckBox", "Add to Calendar", Frame, {240, 158, 200, 24}, false, 0},
    {"DetailsLabel", "QLabel", "", Frame, {10, 200, 140, 60}, false, 13},
    {"DetailsEditor", "QPlainTextEdit", nullptr, Frame, {100, 200, 390, 200}, false, 13},
    {"TagsField", "tandrel::TagsField", nullptr, Content, {450, 430, 390, 60}, false, 0},
    {"WebLinkField", "QLineEdit", "", Frame, {100, 500, 346, 24}, false, 0},
    {"OpenLinkButton", "QPushButton", "", Frame, {450, 500, 40, 24}, true, 0},
    {"AttachmentLabel", "QLabel", "No file attached", Frame, {10, 550, 300, 20}, false, 12},
    {"AttachButton", "QPushButton", "Attach", Frame, {10, 580, 70, 24}, false, 0},
    {"DetachButton", "QPushButton", "Detach", Frame, {90, 580, 70, 24}, false, 0},
    {"DownloadButton", "QPushButton", "Download", Frame, {190, 580, 90, 24}, false, 0},
    {"SaveChangesButton", "QPushButton", "Save Changes (Ctrl+S)", Frame, {310, 610, 180, 42}, true, 0},
    {"ShortcutHelpButton", "QToolButton", "?", Frame, {260, 616, 32, 32}, false, 0},
};

TEST_F(MainWindowTest, EveryControlHasItsKindCaptionAndPlace)
{
    for (const ControlCase& control : Controls) {
        SCOPED_TRACE(control.name);
        QWidget* widget = Find(control.name);
        ASSERT_NE(widget, nullptr);
        // inherits() compares class names, so the custom field must be listed by its qualified
        // name "tandrel::TagsField".
        EXPECT_TRUE(widget->inherits(control.kind)) << widget->metaObject()->className();
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), control.parent);
        EXPECT_EQ(widget->geometry(), control.frame);
        if (control.caption) {
            // Reads the caption through the generic "text" property, so a label, button or line
            // edit is checked the same way.
            EXPECT_EQ(widget->property("text").toString(), control.caption);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // The icon check applies only to buttons, so hasIcon is ignored for other kinds.
            EXPECT_EQ(!button->icon().isNull(), control.hasIcon);
        }
        if (control.pixelSize) {
            EXPECT_EQ(widget->font().pixelSize(), control.pixelSize);
        }
    }
}

// Labels have no object names here, so each one is found by its text.
struct LabelCase {
    const char* text;
    const char* parent;
    QRect frame;
    int pixelSize;
};

TEST_F(MainWindowTest, LabelsStandBesideTheirControls)
{
    const LabelCase labels[] = {
        {"Filter by...", Content, {22, 82, 200, 24}, 12}, {"Task", Frame, {10, 40, 100, 20}, 0},
        {"Status", Frame, {10, 78, 100, 20}, 0},          {"Priority", Frame, {10, 118, 100, 24}, 0},
        {"Due Date", Frame, {10, 162, 100, 20}, 0},       {"Tags", Frame, {10, 426, 160, 20}, 0},
        {"Web Link", Frame, {10, 504, 180, 24}, 0},
    };
    const QList<QLabel*> all = window.findChildren<QLabel*>();
    for (const LabelCase& expected : labels) {
        SCOPED_TRACE(expected.text);
        // The first label with matching text is taken. A second label with the same text would go
        // unchecked.
        const auto found
            = std::find_if(all.begin(), all.end(), [&](QLabel* label) { return label->text() == expected.text; });
        ASSERT_NE(found, all.end());
        EXPECT_EQ((*found)->parentWidget()->objectName(), expected.parent);
        EXPECT_EQ((*found)->geometry(), expected.frame);
        if (expected.pixelSize) {
            EXPECT_EQ((*found)->font().pixelSize(), expected.pixelSize);
        }
    }
}

TEST_F(MainWindowTest, StartsAsTheProgramExpectsIt)
{
    EXPECT_TRUE(Find("EmptyListHint")->isHidden());
    EXPECT_TRUE(Find("UserGuideButton")->isHidden());
    EXPECT_TRUE(Find("BadgeLabel")->isHidden());
    EXPECT_FALSE(Find("DeleteTaskButton")->isEnabled());
    EXPECT_EQ(Find<QLabel>("DetailsLabel")->text(), "");

    // The segments are looked up by type, in child order, as 0 Status, 1 Priority and 2 Tag.
    const QList<QToolButton*> segments = Find("FilterSegments")->findChildren<QToolButton*>();
    ASSERT_EQ(segments.size(), 3);
    EXPECT_EQ(segments[0]->text(), "Status");
    EXPECT_EQ(segments[1]->text(), "Priority");
    EXPECT_EQ(segments[2]->text(), "Tag");
    EXPECT_TRUE(segments[0]->isChecked());
    // The exclusive button group keeps exactly one segment checked.
    EXPECT_TRUE(segments[0]->group() && segments[0]->group()->exclusive());
    EXPECT_TRUE(Find<QToolButton>("AttachmentsOnlyToggle")->isCheckable());
    EXPECT_TRUE(Find<QToolButton>("TodaysTasksToggle")->isCheckable());

    const auto items = [](QComboBox* selector) {
        QStringList texts;
        for (int index = 0; index < selector->count(); ++index)
            texts << selector->itemText(index);
        return texts;
    };
    EXPECT_EQ(items(Find<QComboBox>("StatusSelector")), QStringList({"Active", "Completed"}));
    EXPECT_EQ(items(Find<QComboBox>("PrioritySelector")), QStringList({"Critical", "High", "Medium", "Low"}));

    EXPECT_EQ(Find<QLineEdit>("TaskTitleField")->maxLength(), 60);
    EXPECT_EQ(Find<QLineEdit>("WebLinkField")->maxLength(), 1024);
    EXPECT_EQ(Find<QPlainTextEdit>("DetailsEditor")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(Find<QLineEdit>("SearchField")->isClearButtonEnabled());

    auto* picker = Find<QDateEdit>("DueDatePicker");
    EXPECT_EQ(picker->displayFormat(), "yyyy-MM-dd");
    EXPECT_TRUE(picker->calendarPopup());
    // The due date starts as tomorrow, computed from the same clock at check time.
    EXPECT_EQ(window.Editor().Fields().dueDay, QDate::currentDate().addDays(1));

    auto* list = Find<QListView>("TaskList");
    EXPECT_EQ(list->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(list->uniformItemSizes());
}

TEST_F(MainWindowTest, EmptyListHintDrawsAboveTheEditorFrameAndTakesItsClicks)
{
    ShowActive();
    window.Editor().SetEditorVisible(false);
    window.Editor().SetEmptyListHintVisible(true);

    auto* guide = Find<QPushButton>("UserGuideButton");
    EXPECT_TRUE(Find("EmptyListHint")->isVisible());
    EXPECT_TRUE(guide->isVisible());
    // childAt at the button's centre returning the button itself shows that no editor control sits
    // above it.
    EXPECT_EQ(window.centralWidget()->childAt(guide->geometry().center()), guide);
    QTest::mouseClick(guide, Qt::LeftButton);
    // The click reports 471, the id that EachButtonReportsAClick also expects from
    // UserGuideButton.
    EXPECT_EQ(events.log, QStringList({"CommandChosen 471"}));

    window.Editor().SetEmptyListHintVisible(false);
    EXPECT_FALSE(guide->isVisible());
    EXPECT_FALSE(Find("EmptyListHint")->isVisible());
}

// The menus, each item's caption with its mnemonic and its command; "-" is a separator.
const QList<std::pair<QString, QStringList>> Menus = {
    {"&File",
     {"Export Tasks as a &CSV... 203", "Export Tasks as &JSON... 204", "-", "&Export the Tasks Database... 205",
      "&Restore from Backup... 848", "-", "&Delete all Tasks from the Database... 209", "-", "&Preferences... 207", "-",
      "&Quit 2"}},
    {"&Edit", {"&Undo 849", "&Redo 850"}},
    {"House&keeping",
     {"Show Tandrel &Analytics...\tCtrl+I 206", "-", "Show &Overdue / Upcoming Tasks...\tCtrl+E 208", "-",
      "&Trash... 851", "-", "Read the Tandrel User &Guide\tCtrl+G 202", "-", "Check for &Updates 210"}},
    {"&Help", {"&About Tandrel 1"}},
};

// Renders a separator as "-" and any other item as its text, a space and the id. For example, an
// item named "MenuCommand203" gives "... 203". remove() works on the copy that objectName()
// returns.
QString ItemLine(const QAction* action)
{
    if (action->isSeparator())
        return QStringLiteral("-");
    return action->text() + QLatin1Char(' ') + action->objectName().remove(QStringLiteral("MenuCommand"));
}

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrder)
{
    // Menus are compared in order, top level first and then each menu's items.
    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_EQ(menus.size(), Menus.size());
    for (qsizetype index = 0; index < menus.size(); ++index) {
        SCOPED_TRACE(Menus[index].first.toStdString());
        EXPECT_EQ(menus[index]->text(), Menus[index].first);
        QStringList lines;
        for (const QAction* item : menus[index]->menu()->actions())
            lines << ItemLine(item);
        EXPECT_EQ(lines, Menus[index].second);
    }
}

TEST_F(MainWindowTest, EveryMenuAndItemHasAMnemonicOfItsOwn)
{
    // QKeySequence::mnemonic gives the Alt+letter of the "&" in the text, or an empty sequence if
    // there is none. Uniqueness is checked within each level: the menu bar, then each menu.
    const auto expectOwnMnemonics = [](const QList<QAction*>& actions) {
        QList<QKeySequence> taken;
        for (const QAction* action : actions) {
            if (action->isSeparator())
                continue;
            SCOPED_TRACE(action->text().toStdString());
            const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(mnemonic.isEmpty());
            EXPECT_FALSE(taken.contains(mnemonic));
            taken.append(mnemonic);
        }
    };
    expectOwnMnemonics(window.menuBar()->actions());
    for (const QAction* menu : window.menuBar()->actions())
        expectOwnMnemonics(menu->menu()->actions());
}

struct MenuKeyCase {
    const char* name;
    QKeyCombination keys;
    const char* menu;
};

class MenuKeyTest : public MainWindowTest, public ::testing::WithParamInterface<MenuKeyCase> { };

// From whatever control has the keyboard, the key opens its menu.
TEST_P(MenuKeyTest, OpensItsMenu)
{
    // Rows are set before focusing so that the window is in its usual state with tasks.
    window.TaskList().SetTaskRows(SomeRows(3));
    ShowActive();
    Find("TaskTitleField")->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("TaskTitleField")->hasFocus(); }));

    // The key goes to whatever has focus, here the title field, to prove the menu key is not lost
    // to a text field.
    QTest::keyClick(QApplication::focusWidget(), GetParam().keys.key(), GetParam().keys.keyboardModifiers());

    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    const auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->title(), GetParam().menu);
    // Escape closes the menu so the next case starts with no popup open.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeyTest,
                         ::testing::Values(MenuKeyCase{"F10", Qt::Key_F10, "&File"},
                                           MenuKeyCase{"AltF", Qt::ALT | Qt::Key_F, "&File"},
                                           MenuKeyCase{"AltK", Qt::ALT | Qt::Key_K, "House&keeping"},
                                           MenuKeyCase{"AltH", Qt::ALT | Qt::Key_H, "&Help"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MenuPathCase {
    const char* name;
    QKeyCombination menuKeys;
    Qt::Key itemKey;
    const char* command;
};

class MenuPathTest : public MainWindowTest, public ::testing::WithParamInterface<MenuPathCase> { };

// The commands that have no shortcut of their own are reached from the keyboard too.
TEST_P(MenuPathTest, ItemMnemonicRunsItsCommand)
{
    window.TaskList().SetTaskRows(SomeRows(3));
    // Enables the items that depend on tasks. Export the Tasks Database (205) and Delete all Tasks
    // (209) are among them.
    window.SetTaskMenuItemsEnabled(true);
    ShowActive();
    // Waits only for any focus at all, so the keys have a target.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));

    QTest::keyClick(QApplication::focusWidget(), GetParam().menuKeys.key(), GetParam().menuKeys.keyboardModifiers());
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    // The item letter picks an item in the open menu. Alt+F followed by E reaches "&Export the
    // Tasks Database...", which reports 205.
    QTest::keyClick(QApplication::activePopupWidget(), GetParam().itemKey);
    // Menu reports are queued, so they appear only after events are processed.
    DeliverQueuedReports();

    EXPECT_EQ(events.log, QStringList({GetParam().command}));
    // Choosing an item closes the menu.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuPathTest,
    ::testing::Values(MenuPathCase{"ExportDatabase", Qt::ALT | Qt::Key_F, Qt::Key_E, "CommandChosen 205"},
                      MenuPathCase{"RestoreFromBackup", Qt::ALT | Qt::Key_F, Qt::Key_R, "CommandChosen 848"},
                      MenuPathCase{"DeleteAllTasks", Qt::ALT | Qt::Key_F, Qt::Key_D, "CommandChosen 209"},
                      MenuPathCase{"Redo", Qt::ALT | Qt::Key_E, Qt::Key_R, "CommandChosen 850"},
                      MenuPathCase{"Preferences", Qt::Key_F10, Qt::Key_P, "CommandChosen 207"},
                      MenuPathCase{"CheckForUpdates", Qt::ALT | Qt::Key_K, Qt::Key_U, "CommandChosen 210"},
                      MenuPathCase{"About", Qt::ALT | Qt::Key_H, Qt::Key_A, "CommandChosen 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Undo and Redo are the menu's own, so that a text field with the keyboard
// can take their keys first for its own text.
TEST_F(MainWindowTest, OnlyQuitUndoAndRedoCarryTheirOwnShortcutsSoEachKeyRunsOnce)
{
    const QStringList ownKeys = {"MenuCommand2", "MenuCommand849", "MenuCommand850"};
    for (const QAction* menu : window.menuBar()->actions()) {
        for (const QAction* item : menu->menu()->actions()) {
            SCOPED_TRACE(item->text().toStdString());
            EXPECT_EQ(item->shortcut().isEmpty(), !ownKeys.contains(item->objectName()));
        }
    }
}

TEST_F(MainWindowTest, TaskMenuItemsFollowTheList)
{
    // These six items need tasks and follow SetTaskMenuItemsEnabled. Every other item stays
    // enabled in both states.
    const QStringList needTasks = {"203", "204", "205", "206", "208", "209"};
    for (const bool enabled : {false, true}) {
        window.SetTaskMenuItemsEnabled(enabled);
        for (const QAction* menu : window.menuBar()->actions()) {
            for (const QAction* item : menu->menu()->actions()) {
                if (item->isSeparator())
                    continue;
                const QString id = item->objectName().remove(QStringLiteral("MenuCommand"));
                SCOPED_TRACE(item->text().toStdString());
                EXPECT_EQ(item->isEnabled(), enabled || !needTasks.contains(id));
            }
        }
    }
}

TEST_F(MainWindowTest, EachMenuItemReportsItsCommandOnce)
{
    for (const QAction* menu : window.menuBar()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator())
                continue;
            SCOPED_TRACE(item->text().toStdString());
            events.log.clear();
            // trigger() runs the item without keys or a visible menu, so the check covers the
            // item's own connection only.
            item->trigger();
            EXPECT_EQ(events.log, QStringList({"CommandChosen " + item->objectName().remove("MenuCommand")}));
        }
    }
}

TEST_F(MainWindowTest, CtrlQQuitsWithoutAsking)
{
    ShowActive();

    // Ctrl+Q reaches Quit (2), one of the three items that carry their own shortcut.
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);

    EXPECT_EQ(events.log, QStringList({"CommandChosen 2"}));
}

TEST_F(MainWindowTest, CloseButtonAsksTheProgramAndKeepsTheWindow)
{
    ShowActive();

    // close() acts as the title bar's close button. It only asks the program, and the window stays
    // shown.
    window.close();

    EXPECT_EQ(events.log, QStringList({"CloseRequested"}));
    EXPECT_TRUE(window.isVisible());

    // Close() is the program hiding the window, and it adds no report.
    window.Close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(events.log.size(), 1);
}

struct ShortcutCase {
    QKeyCombination keys;
    int id;
};

// Each key combination and the id its single report must carry.
const ShortcutCase Shortcuts[] = {
    {Qt::CTRL | Qt::Key_N, 830},
    {Qt::CTRL | Qt::Key_D, 831},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_D, 832},
    {Qt::CTRL | Qt::Key_G, 833},
    {Qt::CTRL | Qt::Key_I, 834},
    {Qt::CTRL | Qt::Key_E, 835},
    {Qt::CTRL | Qt::Key_F, 836},
    {Qt::CTRL | Qt::Key_S, 837},
    {Qt::CTRL | Qt::Key_M, 839},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_M, 840},
    {Qt::CTRL | Qt::Key_L, 841},
    {Qt::CTRL | Qt::Key_K, 842},
    {Qt::CTRL | Qt::Key_U, 843},
    {Qt::CTRL | Qt::Key_O, 844},
    {Qt::ALT | Qt::Key_D, 845},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Up, 846},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Down, 847},
};

// Claims every key for itself, as the text fields do with some of these keys
// under X11 (Ctrl+E to the end of the line, Ctrl+U to delete it); the
// offscreen platform of the tests gives the real fields no such bindings.
class KeyClaimingField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    // Counts presses of keys other than the modifier keys themselves. It stays 0 only if every
    // shortcut was taken before the field saw it.
    int keysReceived = 0;

protected:
    // Accepting ShortcutOverride is how a widget claims a key before window shortcuts. The window
    // must still win over a field that claims everything.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const QList<int> modifiers = {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta};
        if (!modifiers.contains(event->key()))
            ++keysReceived;
        QLineEdit::keyPressEvent(event);
    }
};

class ShortcutFocusTest : public MainWindowTest, public ::testing::WithParamInterface<const char*> { };

// The window's shortcut wins over the focused control's own use of the key,
// runs once, and leaves the control as it was.
TEST_P(ShortcutFocusTest, EveryShortcutReportsOncePerPress)
{
    // The field is added to the central widget so it takes part in the window's focus and shortcut
    // handling.
    auto* claiming = new KeyClaimingField(window.centralWidget());
    claiming->setObjectName("KeyClaimingField");
    claiming->setGeometry(20, 20, 100, 24);
    window.TaskList().SetTaskRows(SomeRows(5));
    // The fields are filled with text so that any key that leaked into them would change the
    // contents snapshot.
    ShowField(window.Editor(), &EditorFields::title, "Call Anna today");
    ShowField(window.Editor(), &EditorFields::details, "First line\nSecond line\nThird line");
    ShowField(window.Editor(), &EditorFields::tags, {"home"});
    ShowActive();
    auto* search = Find<QLineEdit>("SearchField");
    search->setText("venue list");
    // "wor" is left as an unfinished tag, which a leaking key could alter.
    QTest::keyClicks(window.findChild<QWidget*>("TagsInput"), "wor");
    // Snapshots title, details, search text, tags and due day. Any change means the shortcut
    // reached a control.
    const auto contents = [&] {
        const EditorFields fields = window.Editor().Fields();
        return QStringList{fields.title, fields.details, search->text(), fields.tags.join(','),
                           fields.dueDay.toString(Qt::ISODate)};
    };
    const QStringList before = contents();

    QWidget* place = Find(GetParam());
    for (const ShortcutCase& shortcut : Shortcuts) {
        SCOPED_TRACE(QKeySequence(shortcut.keys).toString().toStdString());
        // Focus is set again before every key, since a shortcut may move it.
        place->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return place->hasFocus(); }));
        QWidget* focused = QApplication::focusWidget();
        // The cursor is moved into the middle of the text, where line-editing keys would change
        // it.
        if (auto* line = qobject_cast<QLineEdit*>(focused))
            line->setCursorPosition(4);
        if (auto* text = qobject_cast<QPlainTextEdit*>(focused)) {
            QTextCursor cursor = text->textCursor();
            // Position 15 lies inside "Second line": "First line\n" takes 11 characters, so 15 is
            // its fifth character.
            cursor.setPosition(15);
            text->setTextCursor(cursor);
        }
        events.log.clear();

        QTest::keyClick(focused, shortcut.keys.key(), shortcut.keys.keyboardModifiers());
        DeliverQueuedReports();

        // Exactly one report per press. None is missing and none is doubled by the menu and the
        // window both answering.
        EXPECT_EQ(events.log, QStringList({QStringLiteral("CommandChosen %1").arg(shortcut.id)}));
        EXPECT_EQ(contents(), before);
    }
    // keysReceived is checked once, after the loop. It counts only presses that reached the
    // key-claiming field, and those happen only in its own case.
    EXPECT_EQ(claiming->keysReceived, 0);
}

INSTANTIATE_TEST_SUITE_P(FocusPlaces, ShortcutFocusTest,
                         ::testing::Values("TaskTitleField", "DetailsEditor", "SearchField", "TagsField", "TaskList",
                                           "DueDatePicker", "KeyClaimingField"));

TEST_F(MainWindowTest, ProgramSettersReportNothingAndReadBack)
{
    ShowActive();

    window.TaskList().SetTaskRows(SomeRows(3));
    window.TaskList().SetTaskCountText("3 Tasks found");
    window.TaskList().SetBadgeText("66.7%");
    window.SetTaskMenuItemsEnabled(false);
    // Selects index 2 at first, then SelectProject(1) changes it, so the read-back shows the later
    // call won.
    window.ProjectSelector().SetProjectItems({"All Projects", "Default Project", "Home"}, 2);
    window.ProjectSelector().SelectProject(1);
    window.FilterBar().SetFilterValues({"All", "Active", "Completed"});
    window.FilterBar().SetAttachmentsOnlyShown(true);
    window.FilterBar().SetTodaysTasksOn(true);
    // Hiding then showing the editor must leave it usable for ShowFields.
    window.Editor().SetEditorVisible(false);
    window.Editor().SetEditorVisible(true);
    window.Editor().SetEmptyListHintVisible(true);
    window.TaskList().SetDeleteTaskEnabled(true);
    const EditorFields fields{.title = "Call Anna",
                              .status = "Completed",
                              .priority = "Low",
                              .details = "Venue and date",
                              .link = "https://example.org",
                              .addToCalendar = true,
                              .dueDay = QDate(2038, 1, 1),
                              .tags = {"home", "urgent"}};
    window.Editor().ShowFields(fields);
    window.Editor().SetDetailsLabel("Details\n(4,082 chars)");
    window.Editor().SetOpenLinkEnabled(false);
    window.Editor().SetAttachmentLine("No file attached", false);
    window.Editor().SetEditorReadOnly(true);
    window.Editor().SetPinButtonEnabled(true);
    window.Editor().SetPinButtonPinned(true);
    // FocusSearchField comes last, so the search field is expected to end with the focus.
    window.Editor().FocusTitleField();
    window.FilterBar().FocusSearchField();
    // Processes queued events so that any queued report would have arrived before the empty-log
    // check.
    DeliverQueuedReports();

    EXPECT_EQ(events.log, QStringList());
    EXPECT_EQ(window.TaskList().RowCount(), 3);
    EXPECT_EQ(Find<QLabel>("TaskCountLabel")->text(), "3 Tasks found");
    EXPECT_EQ(Find<QLabel>("BadgeLabel")->text(), "66.7%");
    EXPECT_TRUE(Find("BadgeLabel")->isVisible());
    EXPECT_EQ(window.ProjectSelector().ProjectCount(), 3);
    EXPECT_EQ(window.ProjectSelector().ProjectIndex(), 1);
    EXPECT_EQ(window.FilterBar().FilterValueText(), "All");
    EXPECT_TRUE(Find<QToolButton>("AttachmentsOnlyToggle")->isChecked());
    EXPECT_TRUE(window.FilterBar().TodaysTasksOn());
    EXPECT_TRUE(Find("DeleteTaskButton")->isEnabled());
    EXPECT_EQ(window.Editor().Fields(), fields);
    EXPECT_EQ(Find<QLabel>("DetailsLabel")->text(), "Details\n(4,082 chars)");
    EXPECT_FALSE(Find("OpenLinkButton")->isEnabled());
    EXPECT_TRUE(window.Editor().EditorReadOnly());
    // With pinned set, the button reads "Unpin Task".
    EXPECT_EQ(Find<QPushButton>("PinTaskButton")->text(), "Unpin Task");
    EXPECT_TRUE(Find<QLineEdit>("SearchField")->hasFocus());

    // An empty badge text hides the badge.
    window.TaskList().SetBadgeText("");
    EXPECT_FALSE(Find("BadgeLabel")->isVisible());
    // Index -1 leaves no project chosen.
    window.ProjectSelector().SetProjectItems({"All Projects"}, -1);
    EXPECT_EQ(window.ProjectSelector().ProjectIndex(), -1);
}

TEST_F(MainWindowTest, ListPreparationShowsHowManyIndexesAreDoneAndHidesAtTheEnd)
{
    ShowActive();
    auto* progress = Find<QProgressBar>("ListPreparationProgress");
    EXPECT_FALSE(progress->isVisible()) << "nothing to show at the start";

    // Value 1 of maximum 3 shows the bar.
    window.TaskList().ShowListPreparation(1, 3);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->value(), 1);
    EXPECT_EQ(progress->maximum(), 3);

    // (0, 0) is taken as the end of the preparation and hides the bar.
    window.TaskList().ShowListPreparation(0, 0);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(events.log, QStringList()) << "progress reports nothing";
}

class ShortcutHelpEscapeTest : public MainWindowTest, public ::testing::WithParamInterface<const char*> { };

// Escape closes the shortcut help wherever the keyboard is; a search in the
// search field is cleared first.
TEST_P(ShortcutHelpEscapeTest, EscapeClosesTheShortcutHelp)
{
    window.TaskList().SetTaskRows(SomeRows(3));
    ShowActive();
    QWidget* place = Find(GetParam());
    place->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return place->hasFocus(); }));
    window.Editor().ToggleShortcutHelp();
    QWidget* panel = Find("ShortcutHelpPanel");
    ASSERT_TRUE(panel->isVisible());
    auto* search = Find<QLineEdit>("SearchField");
    // The search field is the one place where Escape first clears text instead of closing the
    // panel.
    const bool searching = place == search;
    if (searching)
        QTest::keyClicks(search, "tiles");
    events.log.clear();

    // Escape is sent to whatever has focus, so the test covers each focus place in the
    // instantiation.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    DeliverQueuedReports();

    EXPECT_EQ(panel->isVisible(), searching);
    EXPECT_EQ(search->text(), "");
    // Clearing the search reports the empty text once. In the other places Escape reports nothing.
    EXPECT_EQ(events.log, searching ? QStringList({"SearchTextChanged "}) : QStringList());
    if (searching) {
        // A second Escape in the now empty search field closes the panel.
        QTest::keyClick(search, Qt::Key_Escape);
        EXPECT_FALSE(panel->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(FocusPlaces, ShortcutHelpEscapeTest,
                         ::testing::Values("TaskList", "TaskTitleField", "DetailsEditor", "SearchField"));

class FocusTitleFieldTest : public MainWindowTest, public ::testing::WithParamInterface<const char*> { };

// A new task's title is selected wherever the keyboard was, the title field
// itself included, so typing replaces it.
TEST_P(FocusTitleFieldTest, SelectsTheNewTitleForTyping)
{
    window.TaskList().SetTaskRows(SomeRows(3));
    ShowField(window.Editor(), &EditorFields::title, "Old title");
    ShowActive();
    QWidget* place = Find(GetParam());
    place->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return place->hasFocus(); }));

    // The new title is shown while focus is elsewhere, then FocusTitleField moves focus and
    // selects it.
    ShowField(window.Editor(), &EditorFields::title, "[NEW] New Task");
    window.Editor().FocusTitleField();

    auto* title = Find<QLineEdit>("TaskTitleField");
    EXPECT_TRUE(QTest::qWaitFor([&] { return title->hasFocus(); }));
    EXPECT_EQ(title->selectedText(), "[NEW] New Task");
    // Typing replaces the whole selected title rather than adding to it.
    QTest::keyClicks(title, "Order new tiles");
    EXPECT_EQ(window.Editor().Fields().title, "Order new tiles");
}

INSTANTIATE_TEST_SUITE_P(FocusPlaces, FocusTitleFieldTest,
                         ::testing::Values("TaskList", "TaskTitleField", "DetailsEditor", "SearchField"));

// The names of the controls that take the keyboard, in the order a person reads
// them. Of the filter segments, Tab stops at the chosen one; the arrow keys
// move between them.
const QStringList ReadingOrder = {
    "ProjectSelector",     "ManageProjectsButton",  "SearchField",           "StatusSegment",
    "FilterValueSelector", "AttachmentsOnlyToggle", "TodaysTasksToggle",     "TaskList",
    "CopyTaskButton",      "MoveTaskButton",        "AddTaskButton",         "DeleteTaskButton",
    "TaskTitleField",      "StatusSelector",        "PrioritySelector",      "PinTaskButton",
    "ShareButton",         "DueDatePicker",         "AddToCalendarCheckbox", "DetailsEditor",
    "TagsField",           "WebLinkField",          "OpenLinkButton",        "AttachButton",
    "ShortcutHelpButton",  "SaveChangesButton",
};

// The control of ReadingOrder that holds the keyboard, itself or through a part of it.
QString FocusedControl()
{
    // Walks up from the focused widget, so a focused subpart such as the input inside TagsField
    // counts as its control.
    for (const QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (ReadingOrder.contains(widget->objectName()))
            return widget->objectName();
    }
    // Returned when no widget in the chain is in ReadingOrder.
    return QStringLiteral("<elsewhere>");
}

// The controls the keyboard passes through, one entry per control, until it
// comes back to where it started.
QStringList ControlsPassedWith(Qt::KeyboardModifiers modifiers)
{
    // The start control is listed once at the front. The walk ends when focus comes back to it.
    const QString start = FocusedControl();
    QStringList passed{start};
    // 80 presses is more than three times the 26 controls, and stops the loop if focus never
    // returns to the start.
    for (int press = 0; press < 80; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        const QString now = FocusedControl();
        if (now == start)
            break;
        // Consecutive stops on the same control are collapsed, so a control with inner stops
        // appears once.
        if (now != passed.constLast())
            passed.append(now);
    }
    return passed;
}

TEST_F(MainWindowTest, TabFollowsTheReadingOrderBothWaysAndLeavesTheDetails)
{
    window.TaskList().SetTaskRows(SomeRows(3));
    ShowField(window.Editor(), &EditorFields::details, "Tiles for the hall");
    ShowField(window.Editor(), &EditorFields::tags, {"home"});
    // DeleteTaskButton is enabled so that Tab stops on it, as ReadingOrder expects.
    window.TaskList().SetDeleteTaskEnabled(true);
    ShowActive();
    // Using TabFocusReason makes the starting focus look as if it came from Tab.
    Find("ProjectSelector")->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find("ProjectSelector")->hasFocus(); }));

    EXPECT_EQ(ControlsPassedWith(Qt::NoModifier), ReadingOrder);
    // Shift+Tab from ProjectSelector reaches SaveChangesButton first, so the expected list is the
    // first name followed by the rest in reverse.
    QStringList backwards = ReadingOrder.mid(1);
    std::reverse(backwards.begin(), backwards.end());
    backwards.prepend(ReadingOrder.constFirst());
    EXPECT_EQ(ControlsPassedWith(Qt::ShiftModifier), backwards);
    // Tab in DetailsEditor moved focus and inserted nothing into the text.
    EXPECT_EQ(window.Editor().Fields().details, "Tiles for the hall") << "Tab inserts nothing";

    auto* details = Find<QPlainTextEdit>("DetailsEditor");
    details->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return details->hasFocus() && window.isActiveWindow(); }));
    details->moveCursor(QTextCursor::End);
    // Ctrl+Tab types a tab at the end of the details and keeps focus there.
    QTest::keyClick(details, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window.Editor().Fields().details, "Tiles for the hall\t") << "Ctrl+Tab types a tab";
    EXPECT_TRUE(details->hasFocus());
}

TEST_F(MainWindowTest, RowClickAndSelectRowEachReportOneSelectionOnceTheCallerReturned)
{
    ShowActive();
    window.TaskList().SetTaskRows(SomeRows(5));
    auto* list = Find<QListView>("TaskList");

    // Clicks the centre of row 2 in the viewport, where an item view takes its mouse events.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    EXPECT_EQ(window.TaskList().SelectedRow(), 2);
    // The selection is already there, but the report is queued until the click's handling has
    // returned.
    EXPECT_EQ(events.log, QStringList()) << "the report waits for the click's handling to end";
    DeliverQueuedReports();
    EXPECT_EQ(events.log, QStringList({"CommandChosen 421"}));

    events.log.clear();
    // SelectRow reports too, also queued, unlike the summary dialog's SelectRow.
    window.TaskList().SelectRow(4);
    EXPECT_EQ(window.TaskList().SelectedRow(), 4);
    EXPECT_EQ(events.log, QStringList());
    DeliverQueuedReports();
    EXPECT_EQ(events.log, QStringList({"CommandChosen 421"}));

    events.log.clear();
    // Clearing the selection with -1 also reports a selection change.
    window.TaskList().SelectRow(-1);
    DeliverQueuedReports();
    EXPECT_EQ(window.TaskList().SelectedRow(), -1);
    EXPECT_EQ(events.log, QStringList({"CommandChosen 421"}));
}

TEST_F(MainWindowTest, SetTaskRowsLeavesNoSelectionAndReportsNothing)
{
    ShowActive();
    window.TaskList().SetTaskRows(SomeRows(5));
    window.TaskList().SelectRow(3);
    DeliverQueuedReports();
    events.log.clear();

    // New rows drop the old selection, and no selection report follows.
    window.TaskList().SetTaskRows(SomeRows(4));
    DeliverQueuedReports();

    EXPECT_EQ(window.TaskList().RowCount(), 4);
    EXPECT_EQ(window.TaskList().SelectedRow(), -1);
    EXPECT_EQ(events.log, QStringList());
}

TEST_F(MainWindowTest, RowsShowTheirTextWithFinishedTasksGrey)
{
    ShowActive();
    window.TaskList().SetTaskRows({{"Open task", false}, {"Done task", true}});
    auto* list = Find<QListView>("TaskList");
    const QAbstractItemModel* model = list->model();

    EXPECT_EQ(model->index(0, 0).data().toString(), "Open task");
    EXPECT_EQ(model->index(1, 0).data().toString(), "Done task");
    EXPECT_FALSE(model->index(0, 0).data(Qt::ForegroundRole).isValid());
    // Finished rows are grey (128, 128, 128). Open rows have no ForegroundRole value.
    EXPECT_EQ(model->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(128, 128, 128));
    EXPECT_EQ(list->visualRect(model->index(1, 0)).height(), 30);
}

TEST_F(MainWindowTest, HoldsTheLargestListTheProgramCanShow)
{
    ShowActive();
    // 48 × 1024 = 49152 rows, so the last index is 49151.
    window.TaskList().SetTaskRows(SomeRows(48 * 1024));

    window.TaskList().SelectRow(48 * 1024 - 1);

    EXPECT_EQ(window.TaskList().RowCount(), 49152);
    EXPECT_EQ(window.TaskList().SelectedRow(), 49151);
    auto* list = Find<QListView>("TaskList");
    // Selecting the last row scrolls it into the viewport.
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(list->model()->index(49151, 0))));
}

struct ButtonCase {
    const char* name;
    int id;
};

TEST_F(MainWindowTest, EachButtonReportsAClick)
{
    const ButtonCase buttons[] = {
        {"AddTaskButton", 422},        {"DeleteTaskButton", 423},      {"CopyTaskButton", 424},
        {"ManageProjectsButton", 427}, {"OpenLinkButton", 440},        {"SaveChangesButton", 449},
        {"AttachButton", 450},         {"DetachButton", 451},          {"DownloadButton", 452},
        {"ShareButton", 455},          {"AttachmentsOnlyToggle", 459}, {"TodaysTasksToggle", 460},
        {"MoveTaskButton", 461},       {"PinTaskButton", 467},         {"UserGuideButton", 471},
        {"ShortcutHelpButton", 490},
    };
    ShowActive();
    // The empty hint is shown so that UserGuideButton is visible. DeleteTaskButton is enabled
    // ahead of the loop.
    window.Editor().SetEmptyListHintVisible(true);
    window.TaskList().SetDeleteTaskEnabled(true);
    window.Editor().SetAttachmentLine("Attachment: a.txt", true);
    window.Editor().SetAttachmentLine("No file attached", false);
    for (const ButtonCase& button : buttons) {
        SCOPED_TRACE(button.name);
        auto* control = Find<QAbstractButton>(button.name);
        // Each button is enabled by force, so the check is of the click's report and not of
        // enabled states.
        control->setEnabled(true);
        events.log.clear();
        QTest::mouseClick(control, Qt::LeftButton);
        EXPECT_EQ(events.log, QStringList({QStringLiteral("CommandChosen %1").arg(button.id)}));
    }
    // TodaysTasksToggle was clicked, yet the program has not turned it on, so the click only
    // asked.
    EXPECT_FALSE(window.FilterBar().TodaysTasksOn()) << "a click asks; the program sets what the toggle shows";
}

TEST_F(MainWindowTest, SelectorsReportOnlyAPersonsPick)
{
    ShowActive();
    // Start index 0 makes the Down key move the project to index 1, hence "ProjectChosen 1".
    window.ProjectSelector().SetProjectItems({"All Projects", "Default Project", "Home"}, 0);
    window.FilterBar().SetFilterValues({"All", "Active", "Completed"});

    const struct {
        const char* name;
        QString report;
    } selectors[] = {
        {"ProjectSelector", "ProjectChosen 1"},
        {"StatusSelector", "CommandChosen 433"},
        {"PrioritySelector", "CommandChosen 442"},
        {"FilterValueSelector", "CommandChosen 456"},
    };
    for (const auto& selector : selectors) {
        SCOPED_TRACE(selector.name);
        auto* control = Find<QComboBox>(selector.name);
        control->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }));
        events.log.clear();
        // Down on a focused combo box moves to index 1. The person's pick reports once.
        QTest::keyClick(control, Qt::Key_Down);
        EXPECT_EQ(control->currentIndex(), 1);
        EXPECT_EQ(events.log, QStringList({selector.report}));
    }
}

TEST_F(MainWindowTest, FilterSegmentsReportTheSegmentChosen)
{
    ShowActive();
    const QList<QToolButton*> segments = Find("FilterSegments")->findChildren<QToolButton*>();
    ASSERT_EQ(segments.size(), 3);

    // Clicking Tag, then Priority, reports their indexes 2 and 1. The exclusive group leaves only
    // Priority checked.
    QTest::mouseClick(segments[2], Qt::LeftButton);
    QTest::mouseClick(segments[1], Qt::LeftButton);

    EXPECT_EQ(events.log, QStringList({"FilterSegmentChosen 2", "FilterSegmentChosen 1"}));
    EXPECT_TRUE(segments[1]->isChecked());
    EXPECT_FALSE(segments[0]->isChecked());
    EXPECT_FALSE(segments[2]->isChecked());
}

TEST_F(MainWindowTest, SearchFieldReportsEveryEditAndTheClearButton)
{
    ShowActive();
    auto* search = Find<QLineEdit>("SearchField");

    // "a", "ab", then Backspace back to "a", and the clear button gives the empty text: four
    // reports, one per edit.
    QTest::keyClicks(search, "ab");
    QTest::keyClick(search, Qt::Key_Backspace);
    ASSERT_TRUE(test::ClickClearButton(search));

    EXPECT_EQ(
        events.log,
        QStringList({"SearchTextChanged a", "SearchTextChanged ab", "SearchTextChanged a", "SearchTextChanged "}));
    EXPECT_EQ(search->text(), "");
}

TEST_F(MainWindowTest, DetailsReportAPersonsEditsOnly)
{
    ShowActive();
    // ShowField is a program call, so setting "Venue" is not in the log.
    ShowField(window.Editor(), &EditorFields::details, "Venue");
    auto* details = Find<QPlainTextEdit>("DetailsEditor");
    details->moveCursor(QTextCursor::End);

    // Two typed characters make "Venues!" and report 435 twice, once per edit.
    QTest::keyClicks(details, "s!");

    EXPECT_EQ(window.Editor().Fields().details, "Venues!");
    EXPECT_EQ(events.log, QStringList({"CommandChosen 435", "CommandChosen 435"}));
}

// Tab and a click elsewhere end the editing of the web link; Return does not,
// and neither does the program setting the link.
TEST_F(MainWindowTest, LeavingTheWebLinkFieldIsReportedButReturnIsNot)
{
    ShowActive();
    auto* link = Find<QLineEdit>("WebLinkField");
    link->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link->hasFocus(); }));

    QTest::keyClicks(link, "example.com");
    // Neither Return nor the program's ShowField of the link counts as leaving the field.
    QTest::keyClick(link, Qt::Key_Return);
    ShowField(window.Editor(), &EditorFields::link, "https://example.com");
    EXPECT_EQ(events.log, QStringList());

    // Tab away reports 439 once. Focus is then set back so that a click on the title field leaves
    // the link a second time.
    QTest::keyClick(link, Qt::Key_Tab);
    link->setFocus();
    QTest::mouseClick(Find<QLineEdit>("TaskTitleField"), Qt::LeftButton);
    EXPECT_EQ(events.log, QStringList({"CommandChosen 439", "CommandChosen 439"}));
}

// A window going away reports nothing, even with the keyboard in the link field.
TEST(MainWindowTeardownTest, ClosingWithTheKeyboardInTheLinkFieldReportsNothing)
{
    RecordingEvents events;
    SearchFields searchFields;
    test::PersonAtTheDialog person;
    // Built on the heap so the window can be destroyed while the link field still has focus.
    auto window = std::make_unique<MainWindow>(events, CommandControls(), searchFields, person);
    window->Activate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* link = window->findChild<QLineEdit*>("WebLinkField");
    link->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link->hasFocus(); }));

    // Focus leaves the link field as the window is destroyed. That loss of focus must not report.
    window.reset();

    EXPECT_EQ(events.log, QStringList());
}

TEST_F(MainWindowTest, TheShareMenuReportsThePersonsChoice)
{
    ShowActive();
    const std::pair<const char*, ShareChoice> picks[] = {
        {"Copy to Clipboard", ShareChoice::CopyText},
        {"Send by E-mail...", ShareChoice::SendByMail},
        {nullptr, ShareChoice::None},
    };
    // The last pick has no caption, so the menu person returns no action and the choice is None.
    for (const auto& [caption, choice] : picks) {
        QStringList captions;
        // The init-capture copies caption, since a structured binding cannot be captured directly
        // before C++20. captions records every item the menu offered.
        person.menuPerson = [&, caption = caption](QMenu& menu) -> QAction* {
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                captions.append(action->text());
                if (caption && action->text() == QLatin1String(caption))
                    chosen = action;
            }
            return chosen;
        };
        EXPECT_EQ(window.Editor().ChooseShareWay(), choice);
        EXPECT_EQ(captions, QStringList({"Copy to Clipboard", "Send by E-mail..."}));
    }
}

TEST_F(MainWindowTest, DetailsCutByTheProgramKeepThePersonsPlace)
{
    ShowActive();
    ShowField(window.Editor(), &EditorFields::details, "abcdefgh");
    auto* details = Find<QPlainTextEdit>("DetailsEditor");
    QTextCursor cursor = details->textCursor();
    cursor.setPosition(3);
    details->setTextCursor(cursor);

    // Cutting the text to "abcdef" keeps the cursor at 3, where the person left it.
    ShowField(window.Editor(), &EditorFields::details, "abcdef");
    EXPECT_EQ(details->textCursor().position(), 3);

    // "xyz" replaces the text whole, and no program change reports.
    ShowField(window.Editor(), &EditorFields::details, "xyz");
    EXPECT_EQ(window.Editor().Fields().details, "xyz");
    EXPECT_EQ(events.log, QStringList());
}

// The program changes one field by showing the whole value with that field
// changed: the fields it leaves as they are keep a person's typing in them.
TEST_F(MainWindowTest, FieldsShownAsTheyAreKeepWhatIsBeingTyped)
{
    ShowActive();
    ShowField(window.Editor(), &EditorFields::tags, {"home"});
    QLineEdit* tagsInput = window.findChild<QLineEdit*>("TagsInput");
    ASSERT_NE(tagsInput, nullptr);
    QTest::keyClicks(tagsInput, "ur");
    auto* title = Find<QLineEdit>("TaskTitleField");
    QTest::keyClicks(title, "Call Anna");
    title->setCursorPosition(4);
    events.log.clear();

    // Only status changes. The tags input keeps "ur", and the title keeps cursor position 4 and
    // its undo history.
    ShowField(window.Editor(), &EditorFields::status, "Completed");

    EXPECT_EQ(window.Editor().Fields().status, "Completed");
    EXPECT_EQ(tagsInput->text(), "ur") << "a tag being typed is no token yet";
    // The unfinished "ur" already counts as a tag when the fields are read.
    EXPECT_EQ(window.Editor().Fields().tags, QStringList({"home", "ur"}));
    EXPECT_EQ(title->cursorPosition(), 4);
    EXPECT_TRUE(title->isUndoAvailable());
    EXPECT_EQ(events.log, QStringList());
}

TEST_F(MainWindowTest, TagsReportTypingUntilTheFieldIsReleased)
{
    ShowActive();
    QWidget* input = window.findChild<QWidget*>("TagsInput");
    ASSERT_NE(input, nullptr);

    // Three keystrokes give three TagsChanged reports. The comma ends the tag "ho".
    QTest::keyClicks(input, "ho,");
    EXPECT_EQ(window.Editor().Fields().tags, QStringList({"ho"}));
    EXPECT_EQ(events.log, QStringList({"TagsChanged", "TagsChanged", "TagsChanged"}));

    // After the release, typing still reaches the fields but no longer reports.
    window.Editor().ReleaseTagsField();
    events.log.clear();
    QTest::keyClicks(input, "x");
    EXPECT_EQ(window.Editor().Fields().tags, QStringList({"ho", "x"}));
    EXPECT_EQ(events.log, QStringList());
}

TEST_F(MainWindowTest, AWordOutsideTheSelectorsItemsIsShownAndGivenBack)
{
    ShowActive();
    auto* status = Find<QComboBox>("StatusSelector");

    // An unknown word is added as one extra item, 2 + 1 = 3. A second unknown word replaces it
    // rather than adding a fourth.
    ShowField(window.Editor(), &EditorFields::status, "Done");
    EXPECT_EQ(window.Editor().Fields().status, "Done");
    EXPECT_EQ(status->count(), 3);
    ShowField(window.Editor(), &EditorFields::status, "finished");
    EXPECT_EQ(window.Editor().Fields().status, "finished");
    EXPECT_EQ(status->count(), 3) << "one extra item at most";

    // A known word removes the extra item, back to the two built in.
    ShowField(window.Editor(), &EditorFields::status, "Active");
    EXPECT_EQ(window.Editor().Fields().status, "Active");
    EXPECT_EQ(status->count(), 2);

    // "critical" differs from "Critical" only in case, yet it is treated as an extra word. An
    // empty string is given back as empty too.
    ShowField(window.Editor(), &EditorFields::priority, "critical");
    EXPECT_EQ(window.Editor().Fields().priority, "critical") << "words compare exactly";
    ShowField(window.Editor(), &EditorFields::priority, "");
    EXPECT_EQ(window.Editor().Fields().priority, "");

    // A person leaving the extra word drops it.
    ShowField(window.Editor(), &EditorFields::status, "Done");
    status->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->hasFocus(); }));
    // Up from the extra third item selects "Completed". The person's pick drops the extra item and
    // reports 433 once.
    QTest::keyClick(status, Qt::Key_Up);
    EXPECT_EQ(window.Editor().Fields().status, "Completed");
    EXPECT_EQ(status->count(), 2);
    EXPECT_EQ(events.log, QStringList({"CommandChosen 433"}));
}

class ReadOnlyTest : public MainWindowTest, public ::testing::WithParamInterface<bool> { };

TEST_P(ReadOnlyTest, DisablesTheEditorButTheStatusAndGivesTheAttachmentButtonsBack)
{
    // The two instantiations run with and without an attachment.
    const bool hasAttachment = GetParam();
    window.Editor().SetAttachmentLine(hasAttachment ? "Attachment: plan.pdf" : "No file attached", hasAttachment);
    // These controls are disabled by read-only. StatusSelector is not among them and stays usable.
    const QStringList locked = {"TaskTitleField", "ShareButton",       "PrioritySelector",      "WebLinkField",
                                "OpenLinkButton", "DetailsEditor",     "AddToCalendarCheckbox", "DueDatePicker",
                                "TagsField",      "SaveChangesButton", "CopyTaskButton"};
    auto* details = Find<QPlainTextEdit>("DetailsEditor");

    window.Editor().SetEditorReadOnly(true);

    EXPECT_TRUE(window.Editor().EditorReadOnly());
    for (const QString& name : locked)
        EXPECT_FALSE(Find(name.toLatin1().constData())->isEnabled()) << name.toStdString();
    EXPECT_TRUE(Find("StatusSelector")->isEnabled());
    EXPECT_FALSE(Find("AttachButton")->isEnabled());
    EXPECT_FALSE(Find("DetachButton")->isEnabled());
    EXPECT_EQ(Find("DownloadButton")->isEnabled(), hasAttachment);
    // The details text is grey in both the Active and the Disabled palette groups, so it looks the
    // same whether or not it has focus.
    for (const auto group : {QPalette::Active, QPalette::Disabled})
        EXPECT_EQ(details->palette().color(group, QPalette::Text), QColor(128, 128, 128));

    window.Editor().SetEditorReadOnly(false);

    EXPECT_FALSE(window.Editor().EditorReadOnly());
    for (const QString& name : locked)
        EXPECT_TRUE(Find(name.toLatin1().constData())->isEnabled()) << name.toStdString();
    // After read-only ends, Attach is enabled only without an attachment, and Detach only with
    // one. Download follows the attachment either way.
    EXPECT_EQ(Find("AttachButton")->isEnabled(), !hasAttachment);
    EXPECT_EQ(Find("DetachButton")->isEnabled(), hasAttachment);
    EXPECT_EQ(Find("DownloadButton")->isEnabled(), hasAttachment);
    EXPECT_EQ(details->palette().color(QPalette::Active, QPalette::Text),
              QApplication::palette(details).color(QPalette::Active, QPalette::Text));
}

INSTANTIATE_TEST_SUITE_P(Attachment, ReadOnlyTest, ::testing::Bool());

TEST_F(MainWindowTest, AttachmentLineWhileReadOnlyKeepsAttachAndDetachOff)
{
    window.Editor().SetEditorReadOnly(true);
    // An attachment line set during read-only keeps Attach and Detach off and enables only
    // Download.
    window.Editor().SetAttachmentLine("Attachment: plan.pdf", true);

    EXPECT_FALSE(Find("AttachButton")->isEnabled());
    EXPECT_FALSE(Find("DetachButton")->isEnabled());
    EXPECT_TRUE(Find("DownloadButton")->isEnabled());
    EXPECT_EQ(Find<QLabel>("AttachmentLabel")->text(), "Attachment: plan.pdf");
}

TEST_F(MainWindowTest, HidingTheEditorHidesEveryEditorControl)
{
    ShowActive();
    const QList<QWidget*> frameControls = Find("EditorFrame")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Counts the frame's direct children only. DueDatePicker and TagsField belong to Content, so
    // they are checked on their own below.
    ASSERT_EQ(frameControls.size(), 22) << "every label and control of the frame";

    window.Editor().SetEditorVisible(false);

    for (QWidget* control : frameControls)
        EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_FALSE(Find("DueDatePicker")->isVisible());
    EXPECT_FALSE(Find("TagsField")->isVisible());
    // The frame itself and the list stay visible. Only the frame's controls are hidden.
    EXPECT_TRUE(Find("EditorFrame")->isVisible());
    EXPECT_TRUE(Find("TaskList")->isVisible());

    window.Editor().SetEditorVisible(true);

    for (QWidget* control : frameControls)
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_TRUE(Find("DueDatePicker")->isVisible());
    EXPECT_TRUE(Find("TagsField")->isVisible());
}

// Sixty units hold the title; an emoji across the limit goes whole, never half of it.
TEST_F(MainWindowTest, TitleFieldNeverHoldsHalfACharacter)
{
    // This emoji lies outside the Basic Multilingual Plane, so it is two UTF-16 units.
    const QString emoji = QStringLiteral(u"\U0001F600");
    auto* field = Find<QLineEdit>("TaskTitleField");

    // 59 + 2 = 61 units is over the 60-unit limit, so the whole emoji is dropped and the 59
    // letters stay.
    ShowField(window.Editor(), &EditorFields::title, QString(59, u'a') + emoji);
    const QString set = window.Editor().Fields().title;
    field->clear();
    field->insert(QString(59, u'b'));
    field->insert(emoji);
    const QString typedAtTheEnd = window.Editor().Fields().title;
    // Inserting in the middle of a field that already holds 59 units drops the emoji whole and
    // leaves the cursor at 10.
    field->setCursorPosition(10);
    field->insert(emoji);
    const QString typedInside = window.Editor().Fields().title;

    EXPECT_EQ(set, QString(59, u'a'));
    EXPECT_EQ(typedAtTheEnd, QString(59, u'b'));
    EXPECT_EQ(typedInside, QString(59, u'b'));
    EXPECT_EQ(field->cursorPosition(), 10);
    // 58 + 2 = 60 units fits exactly, so the emoji stays and the trailing "d" is dropped.
    ShowField(window.Editor(), &EditorFields::title, QString(58, u'c') + emoji + QStringLiteral("d"));
    EXPECT_EQ(window.Editor().Fields().title, QString(58, u'c') + emoji);
}

TEST_F(MainWindowTest, PinButtonFollowsThePinState)
{
    auto* pin = Find<QPushButton>("PinTaskButton");

    window.Editor().SetPinButtonPinned(true);
    EXPECT_EQ(pin->text(), "Unpin Task");
    // The icon's cacheKey is kept so that a different icon can be shown for the unpinned state.
    const qint64 unpinIcon = pin->icon().cacheKey();

    window.Editor().SetPinButtonEnabled(false);
    EXPECT_FALSE(pin->isEnabled());
    EXPECT_EQ(pin->text(), "Unpin Task");

    // The caption follows the pin state even while the button is disabled, and enabling it does
    // not change the caption.
    window.Editor().SetPinButtonPinned(false);
    EXPECT_FALSE(pin->isEnabled());
    window.Editor().SetPinButtonEnabled(true);
    EXPECT_TRUE(pin->isEnabled());
    EXPECT_EQ(pin->text(), "Pin Task");
    EXPECT_FALSE(pin->icon().isNull());
    EXPECT_NE(pin->icon().cacheKey(), unpinIcon);
}

TEST_F(MainWindowTest, FocusSearchFieldActivatesTheWindowAndSelectsTheSearch)
{
    ShowActive();
    auto* search = Find<QLineEdit>("SearchField");
    search->setText("venue");

    // Focusing the search field also activates the window and selects the existing text.
    window.FilterBar().FocusSearchField();

    EXPECT_TRUE(QTest::qWaitFor([&] { return search->hasFocus(); }));
    EXPECT_EQ(search->selectedText(), "venue");
    EXPECT_TRUE(window.IsActiveWindow());
}

TEST_F(MainWindowTest, SurvivesItsSearchFieldRemovedAtShutdown)
{
    // Removes the search field, as happens at shutdown.
    searchFields.RemoveSearchFields();

    EXPECT_EQ(window.findChild<QLineEdit*>("SearchField"), nullptr);
    // Called with no search field left. The test passes only if this call returns.
    window.FilterBar().FocusSearchField();
}

// A screen reader names every control the keyboard reaches, and the mouse finds a tooltip on each,
// the chips of the tags included.
TEST_F(MainWindowTest, EveryControlHasANameAndATooltip)
{
    // Two tags are shown so that their chips are among the controls checked for a name and a
    // tooltip.
    ShowField(window.Editor(), &EditorFields::tags, {QStringLiteral("home"), QStringLiteral("errands")});
    EXPECT_EQ(test::UndescribedControls(&window), QStringList());
    // A control that does what a shortcut does names the shortcut's keys, as the menus do.
    for (const auto& [control, keys] : {std::pair{"SaveChangesButton", "(Ctrl+S)"},
                                        std::pair{"DueDatePicker", "(Alt+D)"}, std::pair{"SearchField", "(Ctrl+F)"}}) {
        // Each tooltip ends with the keys in brackets, as the menu items name theirs.
        EXPECT_TRUE(Find(control)->toolTip().endsWith(QLatin1String(keys))) << control;
    }
}

} // namespace

#include "MainWindowTest.moc"
