/*
 * Records the main window's views for tests. Each Recording class implements one view interface,
 * keeps what the code under test sets in public fields, and some of them append events to a log
 * list held by reference, which must outlive them. RecordingMainWindow owns one of each and hands
 * them out by reference; its window, task list and project selector share the log it is given. The
 * editor answers share menus from a queue the test fills, and an empty queue fails the test.
 */
#pragma once

#include "platform/interfaces/MainWindowView.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>

// The main window as a record, area by area: the project selector, the task
// list and the count, which the project commands change, each activation, and
// the editor controls the attachment, link and share commands read and set.
// Every other control keeps what it is given and nothing more.
namespace tandrel::test {

class RecordingWindow final : public WindowView {
public:
    explicit RecordingWindow(QStringList& log)
        : log_(log)
    {
    }

    void Activate() override { log_.append(QStringLiteral("main window activated")); }
    // Always reports the window as inactive.
    bool IsActiveWindow() const override { return false; }
    void SetListBackground(Rgb) override { }
    void Close() override { }
    void SetTaskMenuItemsEnabled(bool) override { }
    void SetMenuItem(Command command, const QString& caption, bool enabled) override
    {
        // The last call per command wins: "Copy" set disabled is kept as "Copy (disabled)".
        menuItems_[command] = caption + (enabled ? QString() : QStringLiteral(" (disabled)"));
    }
    // The caption a menu item was given last, " (disabled)" after it when it was disabled.
    QString MenuItem(Command command) const { return menuItems_.value(command); }

private:
    // Held by reference; the list must outlive this object.
    QStringList& log_;
    QMap<Command, QString> menuItems_;
};

class RecordingTaskList final : public TaskListView {
public:
    explicit RecordingTaskList(QStringList& log)
        : log_(log)
    {
    }

    QList<ListRow> rows;
    // -1 means no row is selected.
    int selectedRow = -1;
    QString countText;

    void SetTaskRows(const QList<ListRow>& newRows) override
    {
        rows = newRows;
        // New rows always clear the selection, so a test that wants one must select or restore a
        // row afterwards.
        selectedRow = -1;
        log_.append(QStringLiteral("task rows set"));
    }
    int RowCount() const override { return int(rows.size()); }
    int SelectedRow() const override { return selectedRow; }
    void SelectRow(int row) override { selectedRow = row; }
    // Selecting and restoring both store the row as given, with no range check against rows.
    void RestoreSelectedRow(int row) override { selectedRow = row; }
    void SetTaskCountText(const QString& text) override { countText = text; }
    void SetBadgeText(const QString&) override { }
    void ShowListPreparation(int, int) override { }
    void SetDeleteTaskEnabled(bool) override { }
    void FocusTaskList() override { log_.append(QStringLiteral("task list focused")); }

private:
    QStringList& log_;
};

class RecordingProjectSelector final : public ProjectSelectorView {
public:
    explicit RecordingProjectSelector(QStringList& log)
        : log_(log)
    {
    }

    QStringList projectItems;
    int projectIndex = -1;

    void SetProjectItems(const QStringList& names, int selected) override
    {
        projectItems = names;
        // The selected index is stored as given, -1 included.
        projectIndex = selected;
        log_.append(QStringLiteral("project selector filled"));
    }
    int ProjectCount() const override { return int(projectItems.size()); }
    int ProjectIndex() const override { return projectIndex; }
    void SelectProject(int index) override { projectIndex = index; }

private:
    QStringList& log_;
};

class RecordingFilterBar final : public FilterBarView {
public:
    // Only the today's-tasks switch keeps state; the filter text always reads as empty and every
    // other setter is ignored.
    bool todaysTasksOn = false;

    void SetFilterValues(const QStringList&) override { }
    QString FilterValueText() const override { return {}; }
    void SetAttachmentsOnlyShown(bool) override { }
    bool TodaysTasksOn() const override { return todaysTasksOn; }
    void SetTodaysTasksOn(bool on) override { todaysTasksOn = on; }
    void FocusSearchField() override { }
};

class RecordingEditor final : public EditorView {
public:
    EditorFields fields;
    bool openLinkEnabled = false;
    QString attachmentLine;
    // Set together with attachmentLine by SetAttachmentLine.
    bool hasAttachment = false;
    // The person's picks in the coming share menus; a menu without one fails the test.
    std::deque<ShareChoice> shareChoices;
    // Counts every menu shown, the unexpected ones included.
    int shareMenusShown = 0;

    void SetEditorVisible(bool) override { }
    void SetEmptyListHintVisible(bool) override { }
    void FocusTitleField() override { }

    void ShowFields(const EditorFields& shown) override { fields = shown; }
    EditorFields Fields() const override { return fields; }
    void SetDetailsLabel(const QString&) override { }
    void SetOpenLinkEnabled(bool enabled) override { openLinkEnabled = enabled; }
    void ReleaseTagsField() override { }
    void SetAttachmentLine(const QString& text, bool attached) override
    {
        attachmentLine = text;
        hasAttachment = attached;
    }
    void SetEditorReadOnly(bool) override { }
    // The editor always reports itself editable, whatever SetEditorReadOnly was given.
    bool EditorReadOnly() const override { return false; }
    void SetPinButtonEnabled(bool) override { }
    void SetPinButtonPinned(bool) override { }
    void ToggleShortcutHelp() override { }
    void CloseShortcutHelp() override { }
    ShareChoice ChooseShareWay() override
    {
        ++shareMenusShown;
        // With no choice left the test fails and the menu counts as closed without a pick.
        if (shareChoices.empty()) {
            ADD_FAILURE() << "unexpected share menu";
            return ShareChoice::None;
        }
        const ShareChoice choice = shareChoices.front();
        shareChoices.pop_front();
        return choice;
    }
};

class RecordingMainWindow final : public MainWindowView {
public:
    explicit RecordingMainWindow(QStringList& log)
        : window(log)
        , taskList(log)
        , projectSelector(log)
    {
    }

    // Public so tests read and set them directly; the accessors below return references into this
    // object, valid while it lives.
    RecordingWindow window;
    RecordingTaskList taskList;
    RecordingProjectSelector projectSelector;
    RecordingFilterBar filterBar;
    RecordingEditor editor;

    WindowView& Window() override { return window; }
    TaskListView& TaskList() override { return taskList; }
    ProjectSelectorView& ProjectSelector() override { return projectSelector; }
    FilterBarView& FilterBar() override { return filterBar; }
    EditorView& Editor() override { return editor; }
};

} // namespace tandrel::test
