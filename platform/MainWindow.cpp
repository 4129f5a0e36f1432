/*
 * Builds the one main window: a fixed-size content area holding the project selector, filter bar,
 * task list and editor panes, plus the window shortcuts and the menu bar. Every part reports
 * through the MainWindowEvents given to it. The panes share the window's icons, and the editor
 * also receives the task list's copy button. Once the panes exist, one table gives each control
 * its accessible name and Tab order, and the window is centred on the primary screen. Closing goes
 * through the program unless Close was called first.
 */
#include "platform/MainWindow.h"

#include "platform/AccessibleControl.h"
#include "platform/EditorPane.h"
#include "platform/FilterBarPane.h"
#include "platform/MainWindowControls.h"
#include "platform/ProjectSelectorPane.h"
#include "platform/ShortcutKeys.h"
#include "platform/ShortcutLabel.h"
#include "platform/TaskListPane.h"
#include "platform/WindowShortcuts.h"

#include <ProgramVersion.h>

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

namespace tandrel {

namespace {

// The content area's fixed size; the window's own size follows from it and the menu bar.
constexpr QSize ContentSize(880, 700);

} // namespace

MainWindow::MainWindow(MainWindowEvents& events, SearchFields& searchFields, ModalLoop& modalLoop)
    : events_(events)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Tandrel v") + QLatin1String(ProgramVersion));
    // A close and a minimise button only: the window has one size, so the
    // window manager offers no maximise either.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("MainWindowContent"));
    content->setFixedSize(ContentSize);
    setCentralWidget(content);

    BuildShortcuts();
    projectSelector_ = std::make_unique<ProjectSelectorPane>(content, events_);
    filterBar_ = std::make_unique<FilterBarPane>(content, events_, searchFields, icons_);
    taskList_ = std::make_unique<TaskListPane>(content, events_, icons_);
    // The editor is handed the task list's copy button, so the task list pane must be built first.
    editor_ = std::make_unique<EditorPane>(content, events_, modalLoop, icons_, taskList_->CopyTaskButton());
    // The list has the keyboard when the window first becomes active; after
    // that, the control a person left it in gets it back.
    taskList_->FocusTaskList();
    // This must follow the panes, because it looks their controls up by object name under the
    // content area.
    DescribeControlsInReadingOrder();
    BuildMenus();
    // The fixed-size constraint makes the window keep exactly the size its contents ask for, so a
    // person cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Centres the window on the primary screen's available area. For example, an area of 1920 x
    // 1040 at the origin, whose Qt centre is (959, 519), and a hint of 880 x 720 put the top-left
    // corner at (519, 159). Without a primary screen the window is left where the window system
    // puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = sizeHint();
        move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

MainWindow::~MainWindow() = default;

TaskListView& MainWindow::TaskList()
{
    return *taskList_;
}

ProjectSelectorView& MainWindow::ProjectSelector()
{
    return *projectSelector_;
}

FilterBarView& MainWindow::FilterBar()
{
    return *filterBar_;
}

EditorView& MainWindow::Editor()
{
    return *editor_;
}

void MainWindow::BuildShortcuts()
{
    auto* shortcuts = new WindowShortcuts(this);
    for (const ShortcutKeys& entry : MainWindowShortcutKeys) {
        const Shortcut shortcut = entry.shortcut;
        // The shortcut is captured by value, so each key sequence reports its own table entry.
        shortcuts->Add(QKeySequence(entry.keys), [this, shortcut] { events_.ShortcutPressed(shortcut); });
    }
}

void MainWindow::DescribeControlsInReadingOrder()
{
    QWidget* previous = nullptr;
    // Walks the control table in order. A control's description gains its shortcut in brackets
    // when it has one, and each control is chained after the previous one in the Tab order, so the
    // table's order is the reading order.
    for (const MainWindowControl& entry : MainWindowControls) {
        auto* control = centralWidget()->findChild<QWidget*>(QString::fromLatin1(entry.objectName));
        // Every object name in the table must name a control under the content area.
        Q_ASSERT(control);
        QString description = QString::fromUtf8(entry.description);
        if (entry.shortcut)
            description += QStringLiteral(" (") + ShortcutLabel(KeysOf(*entry.shortcut)) + QLatin1Char(')');
        DescribeControl(control, QString::fromUtf8(entry.name), description);
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}

void MainWindow::BuildMenus()
{
    // Adds an item that reports command and names it after the command's number, e.g.
    // MenuCommand209 for DeleteAllTasks. The item is kept in menuActions_ so that its enabled
    // state can be set later.
    const auto addCommand = [this](QMenu* menu, const QString& caption, MenuCommand command) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QStringLiteral("MenuCommand%1").arg(int(command)));
        connect(action, &QAction::triggered, this, [this, command] { events_.MenuCommandChosen(command); });
        menuActions_.insert(command, action);
        return action;
    };
    // The keys after the tab stand where a menu shows a shortcut; they are not
    // the action's own, so the window shortcut alone runs the command.
    const auto withKeys = [](const QString& caption, Shortcut shortcut) {
        return caption + QLatin1Char('\t') + ShortcutLabel(KeysOf(shortcut));
    };

    // Every menu and item has its mnemonic, so Alt and the letter reach each of them.
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    addCommand(fileMenu, QStringLiteral("Export Tasks as a &CSV..."), MenuCommand::ExportTasksCsv);
    addCommand(fileMenu, QStringLiteral("Export Tasks as &JSON..."), MenuCommand::ExportTasksJson);
    fileMenu->addSeparator();
    addCommand(fileMenu, QStringLiteral("&Export the Tasks Database..."), MenuCommand::ExportDatabase);
    fileMenu->addSeparator();
    addCommand(fileMenu, QStringLiteral("&Delete all Tasks from the Database..."), MenuCommand::DeleteAllTasks);
    fileMenu->addSeparator();
    addCommand(fileMenu, QStringLiteral("&Preferences..."), MenuCommand::Preferences)
        ->setMenuRole(QAction::PreferencesRole);
    fileMenu->addSeparator();
    // Quit is not a MenuCommand: it has a real Ctrl+Q shortcut of its own and reports
    // QuitRequested, which quits without asking.
    QAction* quit = fileMenu->addAction(QStringLiteral("&Quit"));
    quit->setObjectName(QStringLiteral("QuitAction"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, [this] { events_.QuitRequested(); });

    QMenu* housekeeping = menuBar()->addMenu(QStringLiteral("House&keeping"));
    addCommand(housekeeping, withKeys(QStringLiteral("Show Tandrel &Analytics..."), Shortcut::ShowAnalytics),
               MenuCommand::ShowAnalytics);
    housekeeping->addSeparator();
    addCommand(housekeeping, withKeys(QStringLiteral("Show &Overdue / Upcoming Tasks..."), Shortcut::ShowDueSummary),
               MenuCommand::ShowDueSummary);
    housekeeping->addSeparator();
    addCommand(housekeeping, withKeys(QStringLiteral("Read the Tandrel User &Guide"), Shortcut::UserGuide),
               MenuCommand::UserGuide);
    housekeeping->addSeparator();
    addCommand(housekeeping, QStringLiteral("Check for &Updates"), MenuCommand::CheckForUpdates);

    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    // Set after addCommand, this object name replaces the numbered one.
    QAction* about = addCommand(helpMenu, QStringLiteral("&About Tandrel"), MenuCommand::About);
    about->setObjectName(QStringLiteral("AboutAction"));
    about->setMenuRole(QAction::AboutRole);

    // F10 opens the first menu, as it does in the other programs of a Linux desktop.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
}

void MainWindow::Activate()
{
    // Shown, raised and then activated, so a hidden window comes up in front with the keyboard.
    show();
    raise();
    activateWindow();
}

bool MainWindow::IsActiveWindow() const
{
    return isActiveWindow();
}

void MainWindow::SetListBackground(Rgb colour)
{
    taskList_->SetBackground(colour);
}

void MainWindow::Close()
{
    // Set before close() so that closeEvent lets this close through instead of handing it back to
    // the program.
    closing_ = true;
    close();
}

// Only a close begun by Close is accepted. Any other close, such as one from the title bar's
// button, is refused and reported as CloseRequested.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    // The program decides, after asking; closing the window alone never ends it.
    event->ignore();
    events_.CloseRequested();
}

void MainWindow::SetTaskMenuItemsEnabled(bool enabled)
{
    // Only the commands that work on tasks follow enabled; Preferences, the user guide, Check for
    // Updates and About keep their state.
    for (const MenuCommand command : {MenuCommand::ExportTasksCsv, MenuCommand::ExportTasksJson,
                                      MenuCommand::ExportDatabase, MenuCommand::ShowAnalytics,
                                      MenuCommand::ShowDueSummary, MenuCommand::DeleteAllTasks})
        menuActions_.value(command)->setEnabled(enabled);
}

} // namespace tandrel
