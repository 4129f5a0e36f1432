/*
 * Builds the modal Trash dialog: a report table of deleted tasks, a summary line and four buttons
 * at fixed positions. Each button passes its click to TrashEvents. The presenter fills the table
 * through SetRows, reads and sets the selected row, and enables the three trash buttons together.
 * Run focuses the table and enters the modal loop, and Close ends it. The callback handed to
 * ModalDialog reports CloseClicked, as the Close button does.
 */
#include "platform/desktop/TrashWindow.h"

#include "platform/desktop/AccessibleControl.h"
#include "platform/desktop/ReportTable.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace tandrel {

namespace {

constexpr QSize ContentSize(720, 440);

QPushButton* CreateButton(QWidget* parent, const QString& caption, const char* name, const QRect& frame,
                          const QString& accessibleName, const QString& description)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(frame);
    // Only Restore answers Return, wherever the keyboard is in the window.
    button->setAutoDefault(false);
    DescribeControl(button, accessibleName, description);
    return button;
}

} // namespace

TrashWindow::TrashWindow(QWidget* parent, TrashEvents& events, ModalLoop& modalLoop)
    : ModalDialog(parent, modalLoop, [&events] { events.CloseClicked(); })
    , events_(events)
{
    setObjectName(QStringLiteral("TrashWindow"));
    setWindowTitle(QStringLiteral("Trash"));
    // "Close" and Escape end the window.
    OmitTitleBarButtons();
    setFixedSize(ContentSize);

    // The four columns, in the order that each row's cells given to SetRows must follow.
    model_ = new ReportTableModel({{QStringLiteral("Title"), 0},
                                   {QStringLiteral("Project"), 170},
                                   {QStringLiteral("Deleted"), 150},
                                   {QStringLiteral("Attachment"), 90}},
                                  this);
    table_ = CreateReportTable(this, model_, true);
    table_->setObjectName(QStringLiteral("TrashList"));
    table_->setGeometry(10, 10, 700, 336);
    DescribeControl(table_, QStringLiteral("Deleted tasks"),
                    QStringLiteral("The deleted tasks, the most recently deleted first; Return restores the "
                                   "selected one, Delete deletes it forever"));

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("TrashSummaryLabel"));
    // Plain text, so a summary containing markup characters shows exactly as given.
    summary_->setTextFormat(Qt::PlainText);
    summary_->setGeometry(12, 354, 696, 24);

    restoreButton_
        = CreateButton(this, QStringLiteral("&Restore"), "RestoreButton", {10, 398, 110, 28}, QStringLiteral("Restore"),
                       QStringLiteral("Puts the selected task back into its project (Return)"));
    restoreButton_->setDefault(true);
    connect(restoreButton_, &QPushButton::clicked, this, [&events] { events.RestoreClicked(); });

    deleteForeverButton_
        = CreateButton(this, QStringLiteral("&Delete Forever"), "DeleteForeverButton", {130, 398, 130, 28},
                       QStringLiteral("Delete Forever"),
                       QStringLiteral("Deletes the selected task for good; it cannot be restored (Delete)"));
    connect(deleteForeverButton_, &QPushButton::clicked, this, [&events] { events.DeleteForeverClicked(); });

    emptyTrashButton_
        = CreateButton(this, QStringLiteral("&Empty Trash"), "EmptyTrashButton", {270, 398, 120, 28},
                       QStringLiteral("Empty Trash"), QStringLiteral("Deletes every task in the trash for good"));
    connect(emptyTrashButton_, &QPushButton::clicked, this, [&events] { events.EmptyTrashClicked(); });

    auto* closeButton = CreateButton(this, QStringLiteral("&Close"), "CloseButton", {610, 398, 100, 28},
                                     QStringLiteral("Close"), QStringLiteral("Closes the trash (Escape)"));
    connect(closeButton, &QPushButton::clicked, this, [&events] { events.CloseClicked(); });

    // Tab moves from the table through the buttons from left to right, ending on Close.
    setTabOrder(table_, restoreButton_);
    setTabOrder(restoreButton_, deleteForeverButton_);
    setTabOrder(deleteForeverButton_, emptyTrashButton_);
    setTabOrder(emptyTrashButton_, closeButton);
}

TrashWindow::~TrashWindow() = default;

void TrashWindow::SetRows(const QList<QStringList>& rows)
{
    QList<ReportRow> shown;
    shown.reserve(rows.size());
    for (const QStringList& cells : rows)
        shown.append({cells, std::nullopt});
    model_->SetRows(std::move(shown));
}

int TrashWindow::SelectedRow() const
{
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    // -1 when nothing is selected; otherwise the first selected row.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TrashWindow::SelectRow(int row)
{
    // selectRow selects the whole row, and scrollTo then brings that row's first column into view.
    table_->selectRow(row);
    table_->scrollTo(model_->index(row, 0));
}

void TrashWindow::SetSummaryText(const QString& text)
{
    summary_->setText(text);
}

void TrashWindow::SetTrashButtonsEnabled(bool enabled)
{
    // One flag drives all three buttons. Close is never disabled here, so the window can always be
    // left.
    restoreButton_->setEnabled(enabled);
    deleteForeverButton_->setEnabled(enabled);
    emptyTrashButton_->setEnabled(enabled);
}

// The table and the buttons leave the key to the window.
void TrashWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Delete counts. The keypad flag is masked off so the keypad's Delete works too,
    // while Shift+Delete or Ctrl+Delete go on to ModalDialog.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // When the button is disabled the key does nothing, but it is still consumed and not
        // passed on.
        if (deleteForeverButton_->isEnabled())
            events_.DeleteForeverClicked();
        return;
    }
    ModalDialog::keyPressEvent(event);
}

void TrashWindow::Run()
{
    // Focus goes to the table before the loop starts, so the first Return or Delete acts on the
    // table's selection.
    table_->setFocus(Qt::OtherFocusReason);
    RunModal();
}

void TrashWindow::Close()
{
    EndModal();
}

} // namespace tandrel
