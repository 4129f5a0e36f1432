#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tandrel {

// The analytics window's tabs, in their order.
enum class AnalyticsTab { StatusBreakdown = 0, ProjectBreakdown = 1, PriorityBreakdown = 2 };

// What the "Tandrel Analytics" window reports: only a person's actions.
class AnalyticsEvents {
public:
    virtual ~AnalyticsEvents() = default;
    virtual void ExportClicked() = 0;
    // The "Close" button, Return, and Escape.
    virtual void CloseClicked() = 0;
};

// The modal analytics window: three tabs of figures, the summary line under
// them, "Export" and "Close".
class AnalyticsView {
public:
    virtual ~AnalyticsView() = default;
    // Replaces every row of the tab's table; each row holds its cells in column order.
    virtual void SetRows(AnalyticsTab tab, const QList<QStringList>& rows) = 0;
    virtual AnalyticsTab CurrentTab() const = 0;
    virtual void SetSummaryText(const QString& text) = 0;
    // Makes the window the active one again, after a box over it has closed.
    virtual void Activate() = 0;
    // Shows the window over the disabled main window and serves only its own
    // controls until Close is called.
    virtual void Run() = 0;
    // Ends Run and closes the window; the main window is enabled again.
    virtual void Close() = 0;
};

} // namespace tandrel
