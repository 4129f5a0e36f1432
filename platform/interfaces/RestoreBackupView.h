#pragma once

#include "platform/interfaces/DueSummaryView.h"

#include <QList>

namespace tandrel {

// What the "Restore from Backup" dialog reports: only a person's actions.
class RestoreBackupEvents {
public:
    virtual ~RestoreBackupEvents() = default;
    // "Restore", and Return.
    virtual void RestoreClicked() = 0;
    virtual void OtherFileClicked() = 0;
    // "Cancel", Escape and the window's close button.
    virtual void CancelClicked() = 0;
};

// The modal "Restore from Backup" dialog: a table of the backups with the
// columns "Date", "Tasks", "Projects" and "Check", and the buttons "Other
// File...", "Cancel" and "Restore".
class RestoreBackupView {
public:
    virtual ~RestoreBackupView() = default;
    // Replaces every row and leaves none selected.
    virtual void SetRows(const QList<ReportRow>& rows) = 0;
    // -1 when no row is selected.
    virtual int SelectedRow() const = 0;
    // Selects the row and scrolls it into view; reports nothing.
    virtual void SelectRow(int row) = 0;
    // Shows the dialog over the disabled main window with the keyboard focus
    // in the table, and serves only its own controls until Close is called.
    virtual void Run() = 0;
    // Ends Run and closes the dialog; the main window is enabled again.
    virtual void Close() = 0;
};

} // namespace tandrel
