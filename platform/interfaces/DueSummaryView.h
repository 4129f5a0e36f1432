#pragma once

#include "platform/interfaces/WindowView.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tandrel {

// One row of a report window's table: its cells in column order, and the
// colour of their text, or the table's own when there is none.
struct ReportRow {
    QStringList cells;
    std::optional<Rgb> textColour;
    friend bool operator==(const ReportRow&, const ReportRow&) = default;
};

// A modal window around a table of such rows.
class RowsWindowView {
public:
    virtual ~RowsWindowView() = default;
    // Replaces every row and leaves none selected.
    virtual void SetRows(const QList<ReportRow>& rows) = 0;
    // -1 when no row is selected.
    virtual int SelectedRow() const = 0;
    // Selects the row and scrolls it into view; reports nothing.
    virtual void SelectRow(int row) = 0;
    // Shows the window over the disabled main window, active, with the
    // keyboard focus in the table, and serves only its own controls until
    // Close is called.
    virtual void Run() = 0;
    // Ends Run and closes the window; the main window is enabled again.
    virtual void Close() = 0;
};

// What the "Overdue / Upcoming Tasks Summary" window reports: only a person's actions.
class DueSummaryEvents {
public:
    virtual ~DueSummaryEvents() = default;
    // Every edit of the search field, clearing included.
    virtual void SearchTextChanged(const QString& text) = 0;
    // A left click in the table, on a row or beside the rows.
    virtual void RowClicked() = 0;
    // The "Close" button, Return, and Escape.
    virtual void CloseClicked() = 0;
};

// The modal summary of overdue and upcoming tasks: a search field, a table of
// the columns "Task", "Project", "Due Date", "Task Status", "Due Status", and
// "Close".
class DueSummaryView : public RowsWindowView { };

} // namespace tandrel
