/*
 * Builds the fixed-size modal summary of due tasks: a search field, a report table and a Close
 * button. Each person's action is forwarded to DueSummaryEvents. The program fills the table
 * through SetRows and reads or sets the selection by row index. Run focuses the table and enters
 * the modal loop, and Close ends it.
 */
#include "platform/desktop/DueSummaryWindow.h"

#include "platform/desktop/AccessibleControl.h"
#include "platform/desktop/ReportTable.h"
#include "platform/desktop/SearchFields.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

namespace tandrel {

namespace {
constexpr QSize ContentSize(800, 460);
}

DueSummaryWindow::DueSummaryWindow(QWidget* parent, DueSummaryEvents& events, SearchFields& searchFields,
                                   ModalLoop& modalLoop)
    : ModalDialog(parent, modalLoop, [&events] { events.CloseClicked(); })
    , events_(events)
{
    setObjectName(QStringLiteral("DueSummaryWindow"));
    setWindowTitle(QStringLiteral("Overdue / Upcoming Tasks Summary"));
    // "Close" and Escape end the window.
    OmitTitleBarButtons();
    setFixedSize(ContentSize);

    QLineEdit* searchField
        = searchFields.CreateSearchField(this, [this](const QString& text) { events_.SearchTextChanged(text); });
    searchField->setObjectName(QStringLiteral("DueSummarySearchField"));
    DescribeControl(searchField, QStringLiteral("Search overdue and upcoming tasks"),
                    QStringLiteral("Shows only the tasks whose title contains the text"));

    model_ = new ReportTableModel({{QStringLiteral("Task"), 320},
                                   {QStringLiteral("Project"), 160},
                                   {QStringLiteral("Due Date"), 90},
                                   {QStringLiteral("Task Status"), 90},
                                   {QStringLiteral("Due Status"), 130}},
                                  this);
    table_ = CreateReportTable(this, model_, true);
    table_->setObjectName(QStringLiteral("DueSummaryList"));
    // A 10-pixel margin on each side of the 800-wide content: 10 + 780 + 10.
    table_->setGeometry(10, 44, 780, 356);
    DescribeControl(table_, QStringLiteral("Overdue and upcoming tasks"),
                    QStringLiteral("Unfinished tasks due within seven days or overdue; choose one to copy its title"));
    // Clicks beside the rows count as well, which the table's own signals leave out.
    table_->viewport()->installEventFilter(this);

    auto* hint = new QLabel(QStringLiteral("Click a row to copy its name to the Clipboard"), this);
    hint->setObjectName(QStringLiteral("CopyHintLabel"));
    hint->setGeometry(30, 424, 360, 24);

    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    // Its right edge, 680 + 100 = 780, lines up with the table's right edge.
    closeButton->setGeometry(680, 420, 100, 25);
    closeButton->setDefault(true);
    DescribeControl(closeButton, QStringLiteral("Close"), QStringLiteral("Closes the summary"));
    connect(closeButton, &QPushButton::clicked, this, [this] { events_.CloseClicked(); });

    // Keyboard order is search field, then table, then Close.
    setTabOrder(searchField, table_);
    setTabOrder(table_, closeButton);
}

DueSummaryWindow::~DueSummaryWindow() = default;

bool DueSummaryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only releases are handled, after the press has changed the selection.
    if (watched == table_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The press has settled the selection by now, so the program reads the clicked row.
        const auto* release = static_cast<QMouseEvent*>(event);
        // A release outside the viewport, as after dragging off the table, is not a click.
        if (release->button() == Qt::LeftButton && table_->viewport()->rect().contains(release->position().toPoint()))
            events_.RowClicked();
    }
    // The event always goes on to the base filter, so the table still handles its own clicks.
    return ModalDialog::eventFilter(watched, event);
}

void DueSummaryWindow::SetRows(const QList<ReportRow>& rows)
{
    model_->SetRows(rows);
}

int DueSummaryWindow::SelectedRow() const
{
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    // With no selection the answer is -1; with several, the first selected row.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void DueSummaryWindow::SelectRow(int row)
{
    table_->selectRow(row);
    // Scrolls column 0 of that row into view, so the row is visible after the program selects it.
    table_->scrollTo(model_->index(row, 0));
}

void DueSummaryWindow::Run()
{
    // Giving the table the focus first lets the arrow keys move through the rows at once.
    table_->setFocus(Qt::OtherFocusReason);
    RunModal();
}

void DueSummaryWindow::Close()
{
    EndModal();
}

} // namespace tandrel
