#include "reports/DueSummary.h"

#include "platform/background/BackgroundWork.h"
#include "platform/interfaces/DueSummaryView.h"
#include "platform/interfaces/Platform.h"
#include "platform/interfaces/WindowView.h"

#include <QScopedValueRollback>

#include <memory>

namespace tandrel {

namespace {

QStringList LowerCaseTitles(const QList<DueSummaryRow>& rows)
{
    QStringList titles;
    titles.reserve(rows.size());
    for (const DueSummaryRow& row : rows)
        titles.append(row.task.toLower());
    return titles;
}

// The first row whose title contains the search text, trimmed, in any letter
// case; nothing for a blank search text or when no title contains it.
std::optional<int> FirstRowMatching(const QStringList& lowerCaseTitles, const QString& searchText)
{
    const QString wanted = searchText.trimmed().toLower();
    if (wanted.isEmpty())
        return std::nullopt;
    for (int row = 0; row < lowerCaseTitles.size(); ++row) {
        if (lowerCaseTitles[row].contains(wanted))
            return row;
    }
    return std::nullopt;
}

class DueSummary final : public DueSummaryEvents {
public:
    DueSummary(MainWindowContext& context, QList<DueSummaryRow> rows)
        : context_(context)
        , rows_(std::move(rows))
        , view_(context.platform.CreateDueSummaryWindow(*this))
    {
    }

    void Run()
    {
        const QScopedValueRollback open(context_.state.DueSummaryOpen, true);
        const bool dark = context_.platform.IsDarkAppearance();
        QList<ReportRow> shown;
        shown.reserve(rows_.size());
        for (const DueSummaryRow& row : std::as_const(rows_))
            shown.append(
                {{row.task, row.project, row.dueDate, row.status, row.due.text}, DueRowColour(row.due.dueClass, dark)});
        view_->SetRows(shown);
        view_->Run();
    }

    void SearchTextChanged(const QString& text) override
    {
        // Lower-cased at the first search, not while the window waits to open.
        if (lowerCaseTitles_.isEmpty())
            lowerCaseTitles_ = LowerCaseTitles(rows_);
        if (const std::optional<int> row = FirstRowMatching(lowerCaseTitles_, text))
            view_->SelectRow(*row);
    }

    void RowClicked() override
    {
        const int row = view_->SelectedRow();
        if (row >= 0 && row < rows_.size())
            context_.platform.CopyToClipboard(rows_[row].task);
    }

    void CloseClicked() override { view_->Close(); }

private:
    MainWindowContext& context_;
    const QList<DueSummaryRow> rows_;
    // The titles a search looks in, lower-cased once rather than at every keystroke.
    QStringList lowerCaseTitles_;
    // Last, so that the window reports only to a presenter that is complete.
    std::unique_ptr<DueSummaryView> view_;
};

} // namespace

std::optional<Rgb> DueRowColour(DueClass dueClass, bool darkAppearance)
{
    switch (dueClass) {
    case DueClass::Overdue:
        return Rgb{255, 0, 0};
    case DueClass::DueToday:
        return darkAppearance ? Rgb{255, 147, 0} : Rgb{0, 0, 255};
    case DueClass::Upcoming:
    case DueClass::Unknown:
        break;
    }
    return std::nullopt;
}

void ShowDueSummary(MainWindowContext& context)
{
    // On the largest database the two statements take over a second, so they
    // run on another thread while the window keeps painting. The command's
    // connection goes with them whole: this thread waits for them to end.
    Result<TaskStore>& store = context.store.Open();
    const QDate today = QDate::currentDate();
    qint64 dueTasks = 0;
    std::optional<Result<QList<DueSummaryRow>>> rows;
    RunWithProgress(context.platform, QStringLiteral("Looking for overdue and upcoming tasks..."), [&](WorkProgress&) {
        // A count that fails, or a file that cannot be opened, reads as nothing due.
        dueTasks = store.AndThen(CountDueTasks).ValueOr(0);
        if (dueTasks > 0)
            rows = ReadDueSummaryRows(*store, today);
    });

    if (dueTasks == 0) {
        MessageBoxInFront(context.platform, QStringLiteral("No Upcoming or Past-Due Tasks!"),
                          QStringLiteral("There are no past-due or soon-to-be-due tasks within the next 7 days.\n"),
                          MessageKind::Notice);
        return;
    }
    // A list that cannot be read ends the report before any window opens,
    // so the main window stays as it is; the person hears why.
    if (!*rows) {
        ShowError(
            context.platform,
            RefusedChangeText(QStringLiteral("The overdue and upcoming tasks could not be read.\n"), rows->Error()));
        return;
    }

    context.platform.BringToFront();
    if (context.state.Settings.Sound != 0)
        context.platform.PlaySound(SystemSound::Attention);
    DueSummary summary(context, std::move(**rows));
    summary.Run();
    context.window.Activate();
    context.taskList.FocusTaskList();
}

} // namespace tandrel
