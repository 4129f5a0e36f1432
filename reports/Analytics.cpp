/*
 * Shows the analytics window for the open database and exports the tab in front as CSV.
 * ShowAnalytics brings the application forward and builds an Analytics presenter, whose view is
 * created with the presenter as its event receiver. Run fills the three tabs, sets the summary
 * line and runs the window until it closes. The window's export and close clicks come back through
 * ExportClicked and CloseClicked. Afterwards the main window is activated again and its task list
 * focused.
 */
#include "reports/Analytics.h"

#include "platform/interfaces/AnalyticsView.h"
#include "platform/interfaces/Platform.h"
#include "platform/interfaces/WindowView.h"
#include "reports/AnalyticsCsv.h"
#include "reports/AnalyticsFigures.h"

#include <QScopedValueRollback>

#include <array>
#include <memory>

namespace tandrel {

namespace {

// The CSV header of a tab and how many cells of each row its export writes.
struct TabExport {
    const char* header;
    int columnCount;
};

// By tab, in the tabs' order.
constexpr std::array<TabExport, 3> TabExports = {{
    {"Project,Active Tasks,Completed Tasks", 3},
    {"Project,Count,Percent,Avg Completion", 4},
    {"Priority,Count,Percent,Avg Completion", 4},
}};

// Keeps each tab's rows so that an export writes exactly what the tab shows, without reading the
// database again.
class Analytics final : public AnalyticsEvents {
public:
    explicit Analytics(MainWindowContext& context)
        : context_(context)
        , view_(context.platform.CreateAnalyticsWindow(*this))
    {
    }

    void Run()
    {
        // AnalyticsOpen is true only while the window runs; the rollback restores its earlier
        // value however Run ends.
        const QScopedValueRollback open(context_.state.AnalyticsOpen, true);
        // The tabs of a database that cannot be opened stay empty.
        if (Result<TaskStore>& store = context_.store.Open()) {
            Fill(AnalyticsTab::StatusBreakdown, ReadStatusBreakdown(*store));
            Fill(AnalyticsTab::ProjectBreakdown, ReadProjectBreakdown(*store));
            Fill(AnalyticsTab::PriorityBreakdown, ReadPriorityBreakdown(*store));
        }
        // The counts come from the main window's list and selector, so the summary shows even when
        // the database could not be opened.
        view_->SetSummaryText(
            AnalyticsSummaryText(context_.state.TaskRowIds.size(), context_.state.ProjectSelectorIds.size()));
        view_->Run();
    }

    void ExportClicked() override
    {
        // The tab index selects both the export format and the stored rows; at() throws rather
        // than reading past the three entries.
        const auto tab = static_cast<std::size_t>(view_->CurrentTab());
        const TabExport& format = TabExports.at(tab);
        ExportAnalyticsCsv(context_.platform, tabRows_.at(tab), QString::fromLatin1(format.header), format.columnCount);
        // The window is activated again after the save and message dialogs.
        view_->Activate();
    }

    void CloseClicked() override { view_->Close(); }

private:
    // The rows are stored first and the view is given the stored copy, so the export and the
    // display share one list.
    void Fill(AnalyticsTab tab, AnalyticsRows rows)
    {
        tabRows_.at(static_cast<std::size_t>(tab)) = std::move(rows);
        view_->SetRows(tab, tabRows_.at(static_cast<std::size_t>(tab)));
    }

    MainWindowContext& context_;
    // The rows each tab shows, which its export writes.
    std::array<AnalyticsRows, 3> tabRows_;
    // Last, so that the window reports only to a presenter that is complete.
    std::unique_ptr<AnalyticsView> view_;
};

} // namespace

QString AnalyticsSummaryText(qsizetype listedTasks, qsizetype projectSelectorEntries)
{
    // The selector holds one entry beyond the projects, which is not counted: 5 entries give 4
    // projects, and 0 entries give 0 rather than -1.
    const qsizetype projects = projectSelectorEntries > 0 ? projectSelectorEntries - 1 : 0;
    return QStringLiteral("You have a total of ") + QString::number(listedTasks) + QStringLiteral(" Tasks and ")
        + QString::number(projects) + QStringLiteral(" Projects");
}

void ShowAnalytics(MainWindowContext& context)
{
    context.platform.BringToFront();
    Analytics analytics(context);
    analytics.Run();
    context.window.Activate();
    context.taskList.FocusTaskList();
}

} // namespace tandrel
