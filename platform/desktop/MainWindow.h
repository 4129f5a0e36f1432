#pragma once

#include "platform/interfaces/CommandControl.h"
#include "platform/interfaces/MainWindowView.h"
#include "platform/desktop/SymbolIcons.h"

#include <QMainWindow>
#include <QList>

#include <memory>
#include <span>

class QAction;

namespace tandrel {

class EditorPane;
class FilterBarPane;
class ModalLoop;
class ProjectSelectorPane;
class SearchFields;
class TaskListPane;

// The one main window: the task list with its selectors on the left, the
// editor of the selected task on the right, each area a pane of its own; the
// window keeps the menus, the shortcuts and the closing. Its content area is
// 880 x 700 and cannot be resized. It reports only what a person does, and the
// task list's selection, to its MainWindowEvents.
class MainWindow : public QMainWindow, public MainWindowView, public WindowView {
    Q_OBJECT
public:
    MainWindow(MainWindowEvents& events, std::span<const CommandControl> commands, SearchFields& searchFields,
               ModalLoop& modalLoop);
    ~MainWindow() override;

    WindowView& Window() override { return *this; }
    TaskListView& TaskList() override;
    ProjectSelectorView& ProjectSelector() override;
    FilterBarView& FilterBar() override;
    EditorView& Editor() override;

    void Activate() override;
    bool IsActiveWindow() const override;
    void SetListBackground(Rgb colour) override;
    void Close() override;
    void SetTaskMenuItemsEnabled(bool enabled) override;
    void SetMenuItem(Command command, const QString& caption, bool enabled) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildShortcuts();
    void BuildMenus();
    // Names each control for screen readers, gives it its tooltip and its place in the Tab order.
    void DescribeControlsInReadingOrder();
    // The keys that run command, or none.
    QKeySequence KeysOf(Command command) const;

    MainWindowEvents& events_;
    std::span<const CommandControl> commands_;
    SymbolIcons icons_;
    // Destroyed before the controls they built, so tearing those down reports nothing.
    std::unique_ptr<ProjectSelectorPane> projectSelector_;
    std::unique_ptr<FilterBarPane> filterBar_;
    std::unique_ptr<TaskListPane> taskList_;
    std::unique_ptr<EditorPane> editor_;

    QList<QAction*> taskMenuItems_;
    bool closing_ = false;
};

} // namespace tandrel
