#include "platform/desktop/MainWindow.h"

#include "platform/desktop/AccessibleControl.h"
#include "platform/desktop/EditorPane.h"
#include "platform/desktop/FilterBarPane.h"
#include "platform/desktop/MainWindowControls.h"
#include "platform/desktop/ProjectSelectorPane.h"
#include "platform/desktop/ShortcutLabel.h"
#include "platform/desktop/TaskListPane.h"
#include "platform/desktop/WindowShortcuts.h"

#include <ProgramVersion.h>

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

namespace tandrel {

namespace {

constexpr QSize ContentSize(880, 700);

} // namespace

MainWindow::MainWindow(MainWindowEvents& events, std::span<const CommandControl> commands, SearchFields& searchFields,
                       ModalLoop& modalLoop)
    : events_(events)
    , commands_(commands)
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
    editor_ = std::make_unique<EditorPane>(content, events_, modalLoop, icons_, taskList_->CopyTaskButton(), commands_);
    // The list has the keyboard when the window first becomes active; after
    // that, the control a person left it in gets it back.
    taskList_->FocusTaskList();
    DescribeControlsInReadingOrder();
    BuildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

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
    // A menu item's own keys belong to its action; the others are the window's.
    auto* shortcuts = new WindowShortcuts(this);
    for (const CommandControl& entry : commands_) {
        if (!entry.keys || entry.menu != Menu::None)
            continue;
        const Command command = entry.command;
        shortcuts->Add(QKeySequence(*entry.keys), [this, command] { events_.CommandChosen(command); });
    }
}

QKeySequence MainWindow::KeysOf(Command command) const
{
    const auto entry = std::find_if(commands_.begin(), commands_.end(),
                                    [command](const CommandControl& each) { return each.command == command; });
    return entry == commands_.end() || !entry->keys ? QKeySequence() : QKeySequence(*entry->keys);
}

void MainWindow::DescribeControlsInReadingOrder()
{
    QWidget* previous = nullptr;
    for (const MainWindowControl& entry : MainWindowControls) {
        auto* control = centralWidget()->findChild<QWidget*>(QString::fromLatin1(entry.objectName));
        Q_ASSERT(control);
        QString description = QString::fromUtf8(entry.description);
        if (entry.keysOf)
            description += QStringLiteral(" (") + ShortcutLabel(KeysOf(*entry.keysOf)) + QLatin1Char(')');
        DescribeControl(control, QString::fromUtf8(entry.name), description);
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}

void MainWindow::BuildMenus()
{
    // Every menu and item has its mnemonic, so Alt and the letter reach each of them.
    const std::pair<Menu, QString> menus[] = {
        {Menu::File, QStringLiteral("&File")},
        {Menu::Edit, QStringLiteral("&Edit")},
        {Menu::Housekeeping, QStringLiteral("House&keeping")},
        {Menu::Help, QStringLiteral("&Help")},
    };
    for (const auto& [menuName, menuCaption] : menus) {
        QMenu* menu = menuBar()->addMenu(menuCaption);
        for (const CommandControl& entry : commands_) {
            if (entry.menu != menuName)
                continue;
            if (entry.separatorBefore)
                menu->addSeparator();
            QString caption = QString::fromUtf8(entry.caption);
            // The keys after the tab stand where a menu shows a shortcut; they are not
            // the action's own, so the window shortcut alone runs the command.
            if (entry.showsKeysOf)
                caption += QLatin1Char('\t') + ShortcutLabel(KeysOf(*entry.showsKeysOf));
            QAction* action = menu->addAction(caption);
            action->setObjectName(QStringLiteral("MenuCommand%1").arg(int(entry.command)));
            if (entry.keys)
                action->setShortcut(QKeySequence(*entry.keys));
            const Command command = entry.command;
            connect(action, &QAction::triggered, this, [this, command] { events_.CommandChosen(command); });
            if (entry.needsListedTasks)
                taskMenuItems_.append(action);
        }
    }

    // F10 opens the first menu, as it does in the other programs of a Linux desktop.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
}

void MainWindow::Activate()
{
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
    closing_ = true;
    close();
}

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
    for (QAction* item : std::as_const(taskMenuItems_))
        item->setEnabled(enabled);
}

void MainWindow::SetMenuItem(Command command, const QString& caption, bool enabled)
{
    if (auto* item = menuBar()->findChild<QAction*>(QStringLiteral("MenuCommand%1").arg(int(command)))) {
        item->setText(caption);
        item->setEnabled(enabled);
    }
}

} // namespace tandrel
