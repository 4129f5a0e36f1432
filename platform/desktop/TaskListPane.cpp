/*
 * Builds the task-list pane's widgets at fixed positions on the given content widget and passes
 * what a person does to MainWindowEvents as commands. The model holds the rows, and the list view
 * shows them with single selection and no editing. A selection change is reported through a queued
 * call, except while RestoreSelectedRow has restoringSelection_ set. The badge shrinks its type
 * until its text fits, and the preparation bar shows only while a positive total is given.
 */
#include "platform/desktop/TaskListPane.h"

#include "platform/desktop/AppearancePalette.h"
#include "platform/desktop/PaneControls.h"
#include "platform/desktop/SymbolIcons.h"
#include "platform/desktop/TaskListModel.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>

namespace tandrel {

namespace {

constexpr int BadgePixelSize = 11;
constexpr int MinimumBadgePixelSize = 8;
constexpr int BadgePadding = 4;

} // namespace

TaskListPane::TaskListPane(QWidget* content, MainWindowEvents& events, const SymbolIcons& icons)
    : events_(events)
{
    taskRows_ = new TaskListModel(this);
    taskList_ = new QListView(content);
    taskList_->setObjectName(QStringLiteral("TaskList"));
    taskList_->setGeometry(20, 160, 300, 422);
    taskList_->setFrameShape(QFrame::NoFrame);
    taskList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view may take every row's size from one row, which keeps filling and scrolling a very
    // long list cheap.
    taskList_->setUniformItemSizes(true);
    taskList_->setSelectionMode(QAbstractItemView::SingleSelection);
    taskList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    taskList_->setModel(taskRows_);
    connect(taskList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Set only for the length of RestoreSelectedRow's synchronous SelectRow call, so a change
        // it makes is never queued as a command.
        if (restoringSelection_)
            return;
        // The program looks at the new selection once the code that changed it has returned.
        QMetaObject::invokeMethod(
            this, [this] { events_.CommandChosen(Command::TaskListSelection); }, Qt::QueuedConnection);
    });

    BuildBadge(content);

    AddButton(content, "AddTaskButton", QStringLiteral("Add Task (Ctrl+N)"), {20, 640, 200, 40}, events_,
              Command::AddTaskButton)
        ->setIcon(icons.Icon(Symbol::PlusCircle));

    taskCountLabel_ = AddLabel(content, QString(), {10, 594, 170, 24});
    taskCountLabel_->setObjectName(QStringLiteral("TaskCountLabel"));
    taskCountLabel_->setAlignment(Qt::AlignCenter);
    taskCountLabel_->setFont(FontOfSize(12));
    // Under the count, while the list's own indexes are made on a file that lacks them.
    listPreparation_ = new QProgressBar(content);
    listPreparation_->setObjectName(QStringLiteral("ListPreparationProgress"));
    listPreparation_->setGeometry(20, 622, 300, 14);
    listPreparation_->setFormat(QStringLiteral("Speeding up the list %p%"));
    listPreparation_->setFont(FontOfSize(10));
    listPreparation_->hide();

    copyTaskButton_ = AddButton(content, "CopyTaskButton", QStringLiteral("Copy"), {170, 588, 64, 30}, events_,
                                Command::CopyTaskButton);
    copyTaskButton_->setIcon(icons.Icon(Symbol::DocOnDoc));
    AddButton(content, "MoveTaskButton", QStringLiteral("Move"), {250, 588, 64, 30}, events_, Command::MoveTaskButton)
        ->setIcon(icons.Icon(Symbol::ArrowTurnUpRight));
    deleteTaskButton_
        = AddButton(content, "DeleteTaskButton", QString(), {250, 640, 70, 40}, events_, Command::DeleteTaskButton);
    deleteTaskButton_->setIcon(icons.Icon(Symbol::Trash));
    // Stays disabled until SetDeleteTaskEnabled turns it on.
    deleteTaskButton_->setEnabled(false);
}

void TaskListPane::BuildBadge(QWidget* content)
{
    // Where the launcher shows its badge on the program's icon, the window shows the same text.
    badgeLabel_ = AddLabel(content, QString(), {280, 130, 40, 24});
    badgeLabel_->setObjectName(QStringLiteral("BadgeLabel"));
    badgeLabel_->setAlignment(Qt::AlignCenter);
    QFont badgeFont = FontOfSize(BadgePixelSize);
    badgeFont.setBold(true);
    badgeLabel_->setFont(badgeFont);
    badgeLabel_->setStyleSheet(QStringLiteral(
        "#BadgeLabel { background: palette(highlight); color: palette(highlighted-text); border-radius: 12px; }"));
    badgeLabel_->hide();
}

void TaskListPane::SetBackground(Rgb colour)
{
    const QColor background(colour.red, colour.green, colour.blue);
    QPalette palette = taskList_->palette();
    palette.setColor(QPalette::Base, background);
    // ListText and FinishedRowText pick colours against the new background. The finished grey goes
    // to the model, which then repaints every row's foreground.
    palette.setColor(QPalette::Text, ListText(QApplication::palette().color(QPalette::Text), background));
    taskList_->setPalette(palette);
    taskRows_->SetFinishedColour(FinishedRowText(background));
}

void TaskListPane::SetTaskRows(const QList<ListRow>& rows)
{
    // A reset drops the selection without a selection signal, so this reports nothing.
    taskRows_->SetRows(rows);
}

int TaskListPane::RowCount() const
{
    return taskRows_->rowCount();
}

int TaskListPane::SelectedRow() const
{
    const QModelIndexList selected = taskList_->selectionModel()->selectedRows();
    // -1 stands for no selection. Single selection mode leaves at most one selected row, so the
    // first is the only one.
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

void TaskListPane::SelectRow(int row)
{
    // An out-of-range row, -1 included, clears the selection instead. That still emits
    // selectionChanged when a row was selected, so it is reported unless it comes through
    // RestoreSelectedRow.
    if (row < 0 || row >= RowCount()) {
        taskList_->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = taskRows_->index(row);
    // ClearAndSelect replaces the selection and also moves the current index, so keyboard
    // navigation continues from this row.
    taskList_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    taskList_->scrollTo(index);
}

void TaskListPane::RestoreSelectedRow(int row)
{
    // The flag must be set before SelectRow, because selectionChanged fires synchronously inside
    // it. The lambda checks the flag then, before queuing anything.
    restoringSelection_ = true;
    SelectRow(row);
    restoringSelection_ = false;
}

void TaskListPane::SetTaskCountText(const QString& text)
{
    taskCountLabel_->setText(text);
}

void TaskListPane::ShowListPreparation(int done, int total)
{
    // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least 1.
    // For done 3 and total 12 the bar reads 25%. A total of 0 or less hides the bar.
    listPreparation_->setRange(0, std::max(total, 1));
    listPreparation_->setValue(done);
    listPreparation_->setVisible(total > 0);
}

void TaskListPane::SetBadgeText(const QString& text)
{
    // The longest badge, "100.0%", still fits the pill in a smaller type.
    QFont font = badgeLabel_->font();
    // Starts again from 11 pixels on every call, so a short text gets its full size back. The
    // label is 40 wide with 4 padding each side, so text wider than 32 pixels steps down one pixel
    // at a time. It stops at 8 even if the text still does not fit.
    int pixels = BadgePixelSize;
    font.setPixelSize(pixels);
    while (pixels > MinimumBadgePixelSize
           && QFontMetrics(font).horizontalAdvance(text) > badgeLabel_->width() - 2 * BadgePadding)
        font.setPixelSize(--pixels);
    badgeLabel_->setFont(font);
    badgeLabel_->setText(text);
    // Empty text hides the pill entirely rather than showing an empty one.
    badgeLabel_->setVisible(!text.isEmpty());
}

void TaskListPane::SetDeleteTaskEnabled(bool enabled)
{
    deleteTaskButton_->setEnabled(enabled);
}

void TaskListPane::FocusTaskList()
{
    taskList_->setFocus(Qt::OtherFocusReason);
}

} // namespace tandrel
