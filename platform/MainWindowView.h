#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tandrel {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One row of the task list as the person sees it; a finished task's text is grey.
struct ListRow {
    QString text;
    bool finished = false;
    friend bool operator==(const ListRow&, const ListRow&) = default;
};

// The menu items, numbered as the program has always numbered its commands.
enum class MenuCommand {
    About = 1,
    UserGuide = 202,
    ExportTasksCsv = 203,
    ExportTasksJson = 204,
    ExportDatabase = 205,
    ShowAnalytics = 206,
    Preferences = 207,
    ShowDueSummary = 208,
    DeleteAllTasks = 209,
    CheckForUpdates = 210,
};

// The main window's keyboard shortcuts.
enum class Shortcut {
    AddTask = 830,          // Ctrl+N
    DeleteTask = 831,       // Ctrl+D
    DuplicateTask = 832,    // Ctrl+Shift+D
    UserGuide = 833,        // Ctrl+G
    ShowAnalytics = 834,    // Ctrl+I
    ShowDueSummary = 835,   // Ctrl+E
    FocusSearch = 836,      // Ctrl+F
    SaveTask = 837,         // Ctrl+S
    ProjectManager = 839,   // Ctrl+M
    MoveTask = 840,         // Ctrl+Shift+M
    CyclePriority = 841,    // Ctrl+L
    ToggleStatus = 842,     // Ctrl+K
    TogglePin = 843,        // Ctrl+U
    NextProject = 844,      // Ctrl+O
    DueToday = 845,         // Alt+D
    FirstRow = 846,         // Ctrl+Shift+Up
    LastRow = 847,          // Ctrl+Shift+Down
};

// The main window's buttons, by their control numbers.
enum class Button {
    AddTask = 422,
    DeleteTask = 423,
    CopyTask = 424,
    ManageProjects = 427,
    OpenLink = 440,
    SaveChanges = 449,
    Attach = 450,
    Detach = 451,
    Download = 452,
    Share = 455,
    AttachmentsOnly = 459,
    TodaysTasks = 460,
    MoveTask = 461,
    PinTask = 467,
    UserGuide = 471,
    ShortcutHelp = 490,
};

// What the main window reports back to the program. Only a person's actions
// are reported: a control the program sets reports nothing, with one
// exception, the task list's selection (see TaskListSelectionChanged).
class MainWindowEvents {
public:
    virtual ~MainWindowEvents() = default;
    // The window's close button; the program asks before it quits.
    virtual void CloseRequested() = 0;
    // The Quit command of the menus; quits without asking.
    virtual void QuitRequested() = 0;

    virtual void MenuCommandChosen(MenuCommand command) = 0;
    virtual void ShortcutPressed(Shortcut shortcut) = 0;
    virtual void ButtonClicked(Button button) = 0;

    // A person picked an item of the project selector.
    virtual void ProjectChosen(int index) = 0;
    virtual void StatusChosen() = 0;
    virtual void PriorityChosen() = 0;
    virtual void FilterSegmentChosen(int segment) = 0;
    virtual void FilterValueChosen() = 0;
    // Every edit of the main search field, clearing it included.
    virtual void SearchTextChanged(const QString& text) = 0;
    // The task list's selection changed, by a person or by the program. It
    // arrives once the handler that changed it has returned.
    virtual void TaskListSelectionChanged() = 0;
    virtual void DetailsChanged() = 0;
    // The tag tokens changed by typing, committing or removing a token.
    virtual void TagsChanged() = 0;
};

// The main window as the program drives it. Setting a control never reports
// an event, except selecting a task list row.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    // Shows the window, makes it active and gives the task list the keyboard focus.
    virtual void Activate() = 0;
    virtual bool IsActiveWindow() const = 0;
    virtual void SetListBackground(Rgb colour) = 0;
    // Closes the window for good; no question is asked.
    virtual void Close() = 0;

    // The task list. SetTaskRows replaces every row and leaves none selected.
    virtual void SetTaskRows(const QList<ListRow>& rows) = 0;
    virtual int RowCount() const = 0;
    // -1 when no row is selected.
    virtual int SelectedRow() const = 0;
    virtual void SelectRow(int row) = 0;
    virtual void SetTaskCountText(const QString& text) = 0;
    virtual void SetBadgeText(const QString& text) = 0;
    // The menu items that need tasks: export (three), delete all, analytics, overdue summary.
    virtual void SetTaskMenuItemsEnabled(bool enabled) = 0;

    // The project selector.
    virtual void SetProjectItems(const QStringList& names, int selected) = 0;
    virtual int ProjectCount() const = 0;
    // -1 when no item is selected.
    virtual int ProjectIndex() const = 0;
    virtual void SelectProject(int index) = 0;

    // The filter bar and the search field.
    virtual void SetFilterValues(const QStringList& values) = 0;
    virtual QString FilterValueText() const = 0;
    virtual void SetAttachmentsOnlyShown(bool on) = 0;
    virtual bool TodaysTasksOn() const = 0;
    virtual void SetTodaysTasksOn(bool on) = 0;
    virtual void FocusSearchField() = 0;

    // The editor pane.
    virtual void SetEditorVisible(bool visible) = 0;
    // The empty-list hint and the user-guide button beside it.
    virtual void SetEmptyListHintVisible(bool visible) = 0;
    virtual void SetDeleteTaskEnabled(bool enabled) = 0;
    virtual void FocusTitleField() = 0;

    virtual void SetTitle(const QString& title) = 0;
    virtual QString Title() const = 0;
    // A word that is not one of the selector's items is shown as it is, so a
    // save writes back what was stored.
    virtual void SetStatus(const QString& status) = 0;
    virtual QString Status() const = 0;
    virtual void SetPriority(const QString& priority) = 0;
    virtual QString Priority() const = 0;
    virtual void SetDetails(const QString& details) = 0;
    virtual QString Details() const = 0;
    virtual void SetDetailsLabel(const QString& text) = 0;
    virtual void SetWebLink(const QString& link) = 0;
    virtual QString WebLink() const = 0;
    virtual void SetOpenLinkEnabled(bool enabled) = 0;
    virtual void SetAddToCalendar(bool checked) = 0;
    virtual bool AddToCalendar() const = 0;
    virtual void SetDueDay(const QDate& day) = 0;
    // Invalid when the picker holds no day.
    virtual QDate DueDay() const = 0;
    // The tokens in order; text typed but not yet made a token comes last.
    virtual void SetTagTokens(const QStringList& tokens) = 0;
    virtual QStringList TagTokens() const = 0;
    // Stops the tags field from reporting; part of the shutdown.
    virtual void ReleaseTagsField() = 0;
    // The attachment line and the three attachment buttons.
    virtual void SetAttachmentLine(const QString& text, bool hasAttachment) = 0;
    // A Completed task: everything but the status selector and the download
    // button is disabled, the details grey, the copy button too.
    virtual void SetEditorReadOnly(bool readOnly) = 0;
    virtual bool EditorReadOnly() const = 0;
    // Disabled for a finished task; the caption stays as it was.
    virtual void SetPinButtonEnabled(bool enabled) = 0;
    // "Unpin Task" with the pin-slash symbol for a pinned task, else "Pin Task".
    virtual void SetPinButtonPinned(bool pinned) = 0;
};

} // namespace tandrel
