#pragma once

#include <QList>
#include <QString>

namespace tandrel {

// One row of the task list as the person sees it; a finished task's text is grey.
struct ListRow {
    QString text;
    bool finished = false;
    friend bool operator==(const ListRow&, const ListRow&) = default;
};

// The task list, its count label, the badge beside it and the button that
// deletes the selected task.
class TaskListView {
public:
    virtual ~TaskListView() = default;
    // Replaces every row and leaves none selected.
    virtual void SetTaskRows(const QList<ListRow>& rows) = 0;
    virtual int RowCount() const = 0;
    // -1 when no row is selected.
    virtual int SelectedRow() const = 0;
    // Selecting a row is the one setting that reports an event (TaskListSelectionChanged).
    virtual void SelectRow(int row) = 0;
    // Puts the selection back on a row (none for -1) without reporting it,
    // when the program stays with the task it had.
    virtual void RestoreSelectedRow(int row) = 0;
    virtual void SetTaskCountText(const QString& text) = 0;
    virtual void SetBadgeText(const QString& text) = 0;
    // How far the list's own indexes are made, done of total; a total of 0 hides it.
    virtual void ShowListPreparation(int done, int total) = 0;
    virtual void SetDeleteTaskEnabled(bool enabled) = 0;
    // Gives the list the keyboard.
    virtual void FocusTaskList() = 0;
};

} // namespace tandrel
