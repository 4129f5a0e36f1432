#pragma once

#include "platform/interfaces/DueSummaryView.h"
#include "platform/desktop/ModalDialog.h"

class QTableView;

namespace tandrel {

class ModalLoop;
class ReportTableModel;
class SearchFields;

// "Overdue / Upcoming Tasks Summary": a search field, the table of tasks, the
// hint that a click copies a title, and "Close". Its content is 800 x 460 and
// cannot be resized. It reports only what a person does.
class DueSummaryWindow : public ModalDialog, public DueSummaryView {
    Q_OBJECT

public:
    DueSummaryWindow(QWidget* parent, DueSummaryEvents& events, SearchFields& searchFields, ModalLoop& modalLoop);
    ~DueSummaryWindow() override;

    void SetRows(const QList<ReportRow>& rows) override;
    int SelectedRow() const override;
    void SelectRow(int row) override;
    void Run() override;
    void Close() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DueSummaryEvents& events_;
    ReportTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
};

} // namespace tandrel
