/*
 * Lays out the backup table and three buttons at fixed places in the 600 x 340 content and sends
 * each click to the RestoreBackupEvents it was given. The program fills the table with SetRows and
 * may preselect a row with SelectRow before calling Run. SelectedRow gives the person's choice
 * back, and Close ends the modal run that Run started.
 */
#include "platform/desktop/RestoreBackupDialog.h"

#include "platform/desktop/AccessibleControl.h"
#include "platform/desktop/ReportTable.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

namespace tandrel {

namespace {
constexpr QSize ContentSize(600, 340);
}

RestoreBackupDialog::RestoreBackupDialog(QWidget* parent, RestoreBackupEvents& events, ModalLoop& modalLoop)
    : ModalDialog(parent, modalLoop, [&events] { events.CancelClicked(); })
{
    setObjectName(QStringLiteral("RestoreBackupDialog"));
    setWindowTitle(QStringLiteral("Restore from Backup"));
    setFixedSize(ContentSize);

    // The width 0 of Date is never used: that first column takes whatever the other three, 360
    // together, leave.
    model_ = new ReportTableModel({{QStringLiteral("Date"), 0},
                                   {QStringLiteral("Tasks"), 80},
                                   {QStringLiteral("Projects"), 80},
                                   {QStringLiteral("Check"), 200}},
                                  this);
    // true lets a person select one row, which SelectedRow reads back.
    table_ = CreateReportTable(this, model_, true);
    table_->setObjectName(QStringLiteral("BackupList"));
    // A margin of 10 on each side: 10 + 580 + 10 = 600. The buttons below span 305 to 330, leaving
    // 10 above the bottom edge.
    table_->setGeometry(10, 10, 580, 280);
    DescribeControl(table_, QStringLiteral("Backups"),
                    QStringLiteral("The backups, newest first, with their tasks, projects and what their check found"));

    auto* otherFileButton = new QPushButton(QStringLiteral("&Other File..."), this);
    otherFileButton->setObjectName(QStringLiteral("OtherFileButton"));
    otherFileButton->setGeometry(10, 305, 120, 25);
    DescribeControl(otherFileButton, QStringLiteral("Other File"),
                    QStringLiteral("Chooses a copy of the task database somewhere else to restore"));
    connect(otherFileButton, &QPushButton::clicked, this, [&events] { events.OtherFileClicked(); });

    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    cancelButton->setGeometry(380, 305, 100, 25);
    DescribeControl(cancelButton, QStringLiteral("Cancel"), QStringLiteral("Closes this window without restoring"));
    connect(cancelButton, &QPushButton::clicked, this, [&events] { events.CancelClicked(); });

    auto* restoreButton = new QPushButton(QStringLiteral("&Restore"), this);
    restoreButton->setObjectName(QStringLiteral("RestoreButton"));
    restoreButton->setGeometry(490, 305, 100, 25);
    restoreButton->setDefault(true);
    DescribeControl(restoreButton, QStringLiteral("Restore"),
                    QStringLiteral("Replaces all tasks and projects with those of the chosen backup"));
    connect(restoreButton, &QPushButton::clicked, this, [&events] { events.RestoreClicked(); });

    // The explicit order follows the screen from top to bottom and left to right: table, Other
    // File, Cancel, Restore.
    setTabOrder(table_, otherFileButton);
    setTabOrder(otherFileButton, cancelButton);
    setTabOrder(cancelButton, restoreButton);
}

RestoreBackupDialog::~RestoreBackupDialog() = default;

void RestoreBackupDialog::SetRows(const QList<ReportRow>& rows)
{
    model_->SetRows(rows);
}

int RestoreBackupDialog::SelectedRow() const
{
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    // -1 when no row is selected; with single selection the list never holds more than one row.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void RestoreBackupDialog::SelectRow(int row)
{
    table_->selectRow(row);
    // Column 0 brings the whole row into view, since the table never scrolls sideways.
    table_->scrollTo(model_->index(row, 0));
}

void RestoreBackupDialog::Run()
{
    // Focus goes to the table before the modal run starts, so the arrow keys move through the
    // backups at once.
    table_->setFocus(Qt::OtherFocusReason);
    RunModal();
}

void RestoreBackupDialog::Close()
{
    EndModal();
}

} // namespace tandrel
