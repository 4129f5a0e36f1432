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
class RestoreBackupView : public RowsWindowView { };

} // namespace tandrel
