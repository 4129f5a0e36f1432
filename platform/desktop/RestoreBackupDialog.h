#pragma once

#include "platform/desktop/ModalDialog.h"
#include "platform/interfaces/RestoreBackupView.h"

class QTableView;

namespace tandrel {

class ModalLoop;
class ReportTableModel;

// "Restore from Backup": the table of backups, then "Other File...",
// "Cancel" and "Restore", the default. Its content is 600 x 340 and cannot
// be resized. It reports only what a person does.
class RestoreBackupDialog : public ModalDialog, public RestoreBackupView {
    Q_OBJECT

public:
    RestoreBackupDialog(QWidget* parent, RestoreBackupEvents& events, ModalLoop& modalLoop);
    ~RestoreBackupDialog() override;

    void SetRows(const QList<ReportRow>& rows) override;
    int SelectedRow() const override;
    void SelectRow(int row) override;
    void Run() override;
    void Close() override;

private:
    ReportTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
};

} // namespace tandrel
