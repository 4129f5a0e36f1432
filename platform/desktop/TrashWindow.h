#pragma once

#include "platform/desktop/ModalDialog.h"
#include "platform/interfaces/TrashView.h"

class QLabel;
class QPushButton;
class QTableView;

namespace tandrel {

class ModalLoop;
class ReportTableModel;

// "Trash": the table of deleted tasks, the line that says how many there are
// and the space they take, and "Restore" (the default button), "Delete
// Forever" (also the Delete key), "Empty Trash" and "Close" (also Escape).
// Its content is 720 x 440 and cannot be resized. It reports only what a
// person does.
class TrashWindow : public ModalDialog, public TrashView {
    Q_OBJECT

public:
    TrashWindow(QWidget* parent, TrashEvents& events, ModalLoop& modalLoop);
    ~TrashWindow() override;

    void SetRows(const QList<QStringList>& rows) override;
    int SelectedRow() const override;
    void SelectRow(int row) override;
    void SetSummaryText(const QString& text) override;
    void SetTrashButtonsEnabled(bool enabled) override;
    void Run() override;
    void Close() override;

protected:
    // Delete, wherever the keyboard is in the window, deletes forever.
    void keyPressEvent(QKeyEvent* event) override;

private:
    TrashEvents& events_;
    ReportTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    QPushButton* deleteForeverButton_ = nullptr;
    QPushButton* emptyTrashButton_ = nullptr;
};

} // namespace tandrel
