#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tandrel {

// What the "Trash" window reports: only a person's actions.
class TrashEvents {
public:
    virtual ~TrashEvents() = default;
    // "Restore", and Return.
    virtual void RestoreClicked() = 0;
    // "Delete Forever", and the Delete key.
    virtual void DeleteForeverClicked() = 0;
    virtual void EmptyTrashClicked() = 0;
    // "Close", and Escape.
    virtual void CloseClicked() = 0;
};

// The modal window of deleted tasks: a table of the columns "Title",
// "Project", "Deleted" and "Attachment", the line that says how much the
// trash holds, and "Restore", "Delete Forever", "Empty Trash", "Close".
class TrashView {
public:
    virtual ~TrashView() = default;
    // Replaces every row, each its cells in column order, and leaves none selected.
    virtual void SetRows(const QList<QStringList>& rows) = 0;
    // -1 when no row is selected.
    virtual int SelectedRow() const = 0;
    // Selects the row and scrolls it into view; reports nothing.
    virtual void SelectRow(int row) = 0;
    virtual void SetSummaryText(const QString& text) = 0;
    // "Restore", "Delete Forever" and "Empty Trash" together: off while the trash is empty.
    virtual void SetTrashButtonsEnabled(bool enabled) = 0;
    // Shows the window over the disabled main window, active, with the
    // keyboard focus in the table, and serves only its own controls until
    // Close is called.
    virtual void Run() = 0;
    // Ends Run and closes the window; the main window is enabled again.
    virtual void Close() = 0;
};

} // namespace tandrel
