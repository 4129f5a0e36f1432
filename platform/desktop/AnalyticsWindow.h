#pragma once

#include "platform/interfaces/AnalyticsView.h"
#include "platform/desktop/ModalDialog.h"

#include <array>

class QLabel;
class QTabWidget;

namespace tandrel {

class ModalLoop;
class ReportTableModel;

// "Tandrel Analytics": the tabs "Status Breakdown", "Project Breakdown" and
// "Priority Breakdown", each with its table, the summary line, "Export" and
// "Close". Its content is 600 x 450 and cannot be resized. It reports only
// what a person does.
class AnalyticsWindow : public ModalDialog, public AnalyticsView {
    Q_OBJECT

public:
    AnalyticsWindow(QWidget* parent, AnalyticsEvents& events, ModalLoop& modalLoop);
    ~AnalyticsWindow() override;

    void SetRows(AnalyticsTab tab, const QList<QStringList>& rows) override;
    AnalyticsTab CurrentTab() const override;
    void SetSummaryText(const QString& text) override;
    void Activate() override;
    void Run() override;
    void Close() override;

private:
    AnalyticsEvents& events_;
    QTabWidget* tabs_ = nullptr;
    std::array<ReportTableModel*, 3> models_{};
    QLabel* summaryLabel_ = nullptr;
};

} // namespace tandrel
