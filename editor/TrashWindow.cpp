/*
 * Shows the trash in a window that blocks until it is closed, and carries out its commands against
 * the task store. ReadTrashContent reads the trashed tasks and their totals under a progress
 * window. ShowTrash hands the result to a TrashSession, which fills the view and runs it. Each
 * button handler acts on the selected row through the store and reports any refusal. After a
 * change it calls Reload, which reads the trash again and selects the row nearest the old
 * position. A restore also refreshes the main list and selects the task there.
 */
#include "editor/TrashWindow.h"

#include "list/RefreshTaskList.h"
#include "list/RowIcons.h"
#include "platform/background/BackgroundWork.h"
#include "platform/interfaces/Platform.h"
#include "platform/interfaces/TrashView.h"
#include "platform/interfaces/WindowView.h"
#include "store/NumberText.h"
#include "store/TaskStore.h"

#include <QLocale>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace tandrel {

namespace {

// The trash's rows and their totals, filled by one read so the table and the summary line come
// from the same read.
struct TrashContent {
    QList<TrashedTask> tasks;
    TrashSize size;
};

// Beside the window: the trash of a full database deleted at once takes a
// while to read. The command's connection goes with the work whole; this
// thread waits for it to end.
Result<TrashContent> ReadTrashContent(MainWindowContext& context)
{
    Result<TaskStore>& store = context.store.Open();
    std::optional<Result<TrashContent>> content;
    RunWithProgress(context.platform, QStringLiteral("Reading the trash..."), [&](WorkProgress&) {
        // An open failure, a failed ReadTrash or a failed MeasureTrash each ends up as the
        // Result's error. MeasureTrash runs only after ReadTrash succeeded.
        content = store.AndThen([](TaskStore& opened) {
            // The tasks arrive by non-const reference so they can be moved into the TrashContent
            // instead of copied.
            return ReadTrash(opened).AndThen([&](QList<TrashedTask>& tasks) {
                return MeasureTrash(opened).Map([&](TrashSize size) { return TrashContent{std::move(tasks), size}; });
            });
        });
    });
    return std::move(*content);
}

// Wraps a title in curly quotes: Buy milk becomes “Buy milk”.
QString Quoted(const QString& title)
{
    return QStringLiteral("“") + title + QStringLiteral("”");
}

class TrashSession final : public TrashEvents {
public:
    TrashSession(MainWindowContext& context, TrashContent content)
        : context_(context)
        , content_(std::move(content))
        , view_(context.platform.CreateTrashWindow(*this))
    {
    }

    // Selects the first row, then blocks in the view's loop until CloseClicked or a failed Reload
    // closes the window.
    void Run()
    {
        Show(0);
        view_->Run();
    }

    void RestoreClicked() override;
    void DeleteForeverClicked() override;
    void EmptyTrashClicked() override;
    void CloseClicked() override { view_->Close(); }

private:
    // Shows the content with the row nearest to row selected.
    void Show(int row);
    // Reads the trash again after it changed and shows it; a trash that can
    // no longer be read closes the window, so nothing stale is acted on.
    void Reload(int row);
    // The selected row's task, or a notice that none is selected.
    std::optional<int> SelectedTask();

    MainWindowContext& context_;
    TrashContent content_;
    // Last, so that the window reports only to a session that is complete.
    std::unique_ptr<TrashView> view_;
};

void TrashSession::Show(int row)
{
    QList<QStringList> rows;
    rows.reserve(content_.tasks.size());
    // The fourth column holds the paperclip icon only for a task with an attachment and is empty
    // otherwise.
    for (const TrashedTask& task : std::as_const(content_.tasks))
        rows.append({task.title, task.project, task.deletedAt, task.hasAttachment ? PaperclipIcon : QString()});
    view_->SetRows(rows);
    view_->SetSummaryText(TrashSummaryText(content_.size));
    // An empty trash leaves nothing to act on, so the buttons are disabled and no row is selected.
    view_->SetTrashButtonsEnabled(!rows.isEmpty());
    if (!rows.isEmpty())
        view_->SelectRow(int(std::min<qsizetype>(row, rows.size() - 1)));
}

void TrashSession::Reload(int row)
{
    Result<TrashContent> content = ReadTrashContent(context_);
    if (!content) {
        ShowError(context_.platform,
                  RefusedChangeText(QStringLiteral("The trash could not be read.\n"), content.Error()));
        view_->Close();
        return;
    }
    content_ = std::move(*content);
    Show(row);
}

std::optional<int> TrashSession::SelectedTask()
{
    const int row = view_->SelectedRow();
    // Any row outside the content, including -1 for no selection, counts as none selected.
    if (row >= 0 && row < content_.tasks.size())
        return row;
    context_.platform.MessageBox(QStringLiteral("No Task Selected!"),
                                 QStringLiteral("Please select a Task in the trash first.\n"), MessageKind::Notice);
    return std::nullopt;
}

void TrashSession::RestoreClicked()
{
    const std::optional<int> row = SelectedTask();
    if (!row)
        return;
    // Taken by value, so the task stays independent of content_, which Reload replaces.
    const TrashedTask task = content_.tasks[*row];
    // The store finds the task by its step, not by its table row. MaxTasksPerProject caps how full
    // the destination project may be.
    const Result<RestoreAnswer> answer = context_.store.Open().AndThen(
        [&](TaskStore& store) { return RestoreTrashedTask(store, task.step, MaxTasksPerProject); });
    if (!answer) {
        ShowError(context_.platform,
                  RefusedChangeText(Quoted(task.title) + QStringLiteral(" could not be restored.\n"), answer.Error()));
        return;
    }
    // A full project leaves the trash as it was, so the table is not read again.
    if (const auto* full = std::get_if<ProjectIsFull>(&*answer)) {
        context_.platform.MessageBox(QStringLiteral("Task Limit Reached!"),
                                     Quoted(task.title) + QStringLiteral(" was not restored: the project ")
                                         + Quoted(full->project) + QStringLiteral(" already contains ")
                                         + QString::number(MaxTasksPerProject)
                                         + QStringLiteral(" tasks.\nPlease delete some existing Tasks before "
                                                          "restoring more.\n"),
                                     MessageKind::Notice);
        return;
    }
    // This refusal also leaves the trash unchanged, so there is no reload.
    if (std::holds_alternative<NoProjectToRestoreInto>(*answer)) {
        ShowError(context_.platform,
                  Quoted(task.title)
                      + QStringLiteral(" was not restored: its project is gone, and there is no Default Project to "
                                       "put it in.\n"));
        return;
    }
    // By the store's account the task is no longer in the trash, so the table is read again to
    // drop it.
    if (std::holds_alternative<NotInTrash>(*answer)) {
        context_.platform.MessageBox(QStringLiteral("Not in the Trash!"),
                                     Quoted(task.title) + QStringLiteral(" is no longer in the trash.\n"),
                                     MessageKind::Notice);
        Reload(*row);
        return;
    }
    // With the other three answers ruled out above, the remaining alternative is read as
    // RestoredTask.
    const qint64 restored = std::get<RestoredTask>(*answer).taskId;
    Reload(*row);
    // The main list is refreshed, and the restored task is selected only if the refreshed list
    // contains it.
    RefreshTaskList(context_, {}, [restored](MainWindowContext& shown) {
        if (const qsizetype listed = shown.state.TaskRowIds.indexOf(restored); listed >= 0)
            shown.taskList.SelectRow(int(listed));
    });
}

void TrashSession::DeleteForeverClicked()
{
    const std::optional<int> row = SelectedTask();
    if (!row)
        return;
    const TrashedTask task = content_.tasks[*row];
    // Only Yes goes on. Any other answer leaves the task in the trash.
    if (context_.platform.MessageBox(QStringLiteral("Confirmation"),
                                     QStringLiteral("Delete ") + Quoted(task.title)
                                         + QStringLiteral(" forever? This cannot be undone."),
                                     MessageKind::Question)
        != MessageAnswer::Yes)
        return;
    const Outcome deleted
        = context_.store.Open().AndThen([&](TaskStore& store) { return DeleteTrashedTaskForever(store, task.step); });
    if (!deleted) {
        ShowError(context_.platform,
                  RefusedChangeText(Quoted(task.title) + QStringLiteral(" was not deleted.\n"), deleted.Error()));
        return;
    }
    // Reloading at the same row selects the task that moved up into it, or the new last row.
    Reload(*row);
}

void TrashSession::EmptyTrashClicked()
{
    // Uses the count from the last read. An empty trash asks nothing.
    const qint64 count = content_.size.tasks;
    if (count == 0)
        return;
    // A count of 1 gets its own wording. Any other count is written with GroupedNumber.
    const QString question = count == 1
        ? QStringLiteral("Delete the one task in the trash forever? This cannot be undone.")
        : QStringLiteral("Delete all ") + GroupedNumber(count)
            + QStringLiteral(" tasks in the trash forever? This cannot be undone.");
    if (context_.platform.MessageBox(QStringLiteral("Confirmation"), question, MessageKind::Question)
        != MessageAnswer::Yes)
        return;
    // A trash of tens of thousands of tasks takes a while to forget.
    Result<TaskStore>& store = context_.store.Open();
    std::optional<Outcome> emptied;
    // EmptyTrash reports its progress as a share, which the progress window shows while this
    // thread waits.
    RunWithProgress(context_.platform, QStringLiteral("Emptying the trash..."), [&](WorkProgress& progress) {
        emptied = store.AndThen(
            [&](TaskStore& opened) { return EmptyTrash(opened, [&](double done) { progress.Report(done); }); });
    });
    if (!*emptied) {
        ShowError(context_.platform,
                  RefusedChangeText(QStringLiteral("The trash was not emptied.\n"), emptied->Error()));
        return;
    }
    // After emptying, the reload shows an empty table with the buttons disabled.
    Reload(0);
}

} // namespace

// Zero tasks give a fixed sentence. Otherwise the current locale formats the byte total in SI
// units with one decimal, so 1500000 bytes reads as 1.5 MB.
QString TrashSummaryText(const TrashSize& size)
{
    if (size.tasks == 0)
        return QStringLiteral("The trash is empty.");
    const QString space = QLocale().formattedDataSize(size.bytes, 1, QLocale::DataSizeSIFormat);
    if (size.tasks == 1)
        return QStringLiteral("1 deleted task, taking ") + space;
    return GroupedNumber(size.tasks) + QStringLiteral(" deleted tasks, taking ") + space;
}

// If the read fails, no window opens. Otherwise the session runs until it is closed, and then the
// main window is brought forward again.
void ShowTrash(MainWindowContext& context)
{
    Result<TrashContent> content = ReadTrashContent(context);
    if (!content) {
        ShowError(context.platform,
                  RefusedChangeText(QStringLiteral("The trash could not be read.\n"), content.Error()));
        return;
    }
    TrashSession trash(context, std::move(*content));
    trash.Run();
    context.window.Activate();
}

} // namespace tandrel
