/*
 * Builds the fixed-size analytics dialog: three tabs, each a report table over its own
 * ReportTableModel, with a summary line and Export and Close buttons below. The TabLayouts table
 * drives the construction, so a tab's index, its slot in models_ and its AnalyticsTab value are
 * the same number, and SetRows and CurrentTab depend on that. Every click, and closing the window,
 * is only forwarded to AnalyticsEvents. The window itself does not act. Run enters the modal loop
 * through ModalDialog, and Close ends it.
 */
#include "platform/desktop/AnalyticsWindow.h"

#include "platform/desktop/AccessibleControl.h"
#include "platform/desktop/ReportTable.h"
#include "platform/desktop/SymbolIcons.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace tandrel {

namespace {

// Matches the child geometry below: the tabs end at x 590, and the button row ends at y 435,
// inside 600 by 450.
constexpr QSize ContentSize(600, 450);

// One tab's title, which is also its table's accessible name, the table's object name, and its
// columns with their pixel widths. The first tab's widths add up to 280 + 120 + 120 = 520, the
// table's full width.
struct TabLayout {
    const char* title;
    const char* tableName;
    QList<ReportColumn> columns;
};

// In the tabs' order.
const std::array<TabLayout, 3>& TabLayouts()
{
    // Function-local static, built once on first use and shared by every window.
    static const std::array<TabLayout, 3> layouts = {{
        {"Status Breakdown",
         "StatusBreakdownList",
         {{QStringLiteral("Project"), 280},
          {QStringLiteral("Active Tasks"), 120},
          {QStringLiteral("Completed Tasks"), 120}}},
        {"Project Breakdown",
         "ProjectBreakdownList",
         {{QStringLiteral("Project"), 214},
          {QStringLiteral("Completed Tasks"), 120},
          {QStringLiteral("Percent"), 80},
          {QStringLiteral("Avg Completion"), 100}}},
        {"Priority Breakdown",
         "PriorityBreakdownList",
         {{QStringLiteral("Task Priority"), 214},
          {QStringLiteral("Completed Count"), 120},
          {QStringLiteral("Percent"), 80},
          {QStringLiteral("Avg Completion"), 100}}},
    }};
    return layouts;
}

} // namespace

// Closing the window by other means reports CloseClicked just as the Close button does. The events
// object is held by reference and must outlive the window.
AnalyticsWindow::AnalyticsWindow(QWidget* parent, AnalyticsEvents& events, ModalLoop& modalLoop)
    : ModalDialog(parent, modalLoop, [&events] { events.CloseClicked(); })
    , events_(events)
{
    setObjectName(QStringLiteral("AnalyticsWindow"));
    setWindowTitle(QStringLiteral("Tandrel Analytics"));
    // "Close" and Escape end the window.
    OmitTitleBarButtons();
    setFixedSize(ContentSize);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("AnalyticsTabs"));
    // Ends at y 396, leaving room above the button row at y 410.
    tabs_->setGeometry(10, 10, 580, 386);
    DescribeControl(tabs_->tabBar(), QStringLiteral("Breakdowns"),
                    QStringLiteral("Completion by status, by project or by priority"));
    // The loop index is the tab's index, so adding, removing or reordering a layout changes what
    // each AnalyticsTab value means.
    for (std::size_t tab = 0; tab < TabLayouts().size(); ++tab) {
        const TabLayout& layout = TabLayouts()[tab];
        auto* page = new QWidget(tabs_);
        // Parented to the window, so each model is freed with it.
        models_[tab] = new ReportTableModel(layout.columns, this);
        QTableView* table = CreateReportTable(page, models_[tab], false);
        table->setObjectName(QString::fromLatin1(layout.tableName));
        table->setGeometry(20, 10, 520, 312);
        DescribeControl(table, QString::fromLatin1(layout.title),
                        QStringLiteral("Tasks and their completion, a row for each group"));
        tabs_->addTab(page, QString::fromLatin1(layout.title));
    }

    summaryLabel_ = new QLabel(this);
    summaryLabel_->setObjectName(QStringLiteral("AnalyticsSummaryLabel"));
    summaryLabel_->setTextFormat(Qt::PlainText);
    // Up to the Export button, so the line of the largest database the
    // program allows is read whole.
    summaryLabel_->setGeometry(40, 410, 325, 25);
    QFont summaryFont = summaryLabel_->font();
    // The window's sizes are pixels, so the font's size is too.
    summaryFont.setPixelSize(12);
    summaryLabel_->setFont(summaryFont);

    auto* exportButton = new QPushButton(SymbolIcon(Symbol::DocText), QStringLiteral("Export"), this);
    exportButton->setObjectName(QStringLiteral("ExportButton"));
    exportButton->setGeometry(370, 410, 100, 25);
    // Without auto-default, Enter keeps going to Close, the default button, even while Export has
    // the focus.
    exportButton->setAutoDefault(false);
    DescribeControl(exportButton, QStringLiteral("Export"), QStringLiteral("Saves the open breakdown as a CSV file"));
    connect(exportButton, &QPushButton::clicked, this, [this] { events_.ExportClicked(); });

    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    closeButton->setGeometry(490, 410, 90, 25);
    closeButton->setDefault(true);
    DescribeControl(closeButton, QStringLiteral("Close"), QStringLiteral("Closes the analytics"));
    connect(closeButton, &QPushButton::clicked, this, [this] { events_.CloseClicked(); });
}

AnalyticsWindow::~AnalyticsWindow() = default;

void AnalyticsWindow::SetRows(AnalyticsTab tab, const QList<QStringList>& rows)
{
    // Each row keeps its cells as given and leaves ReportRow's second field empty.
    QList<ReportRow> shown;
    shown.reserve(rows.size());
    for (const QStringList& cells : rows)
        shown.append({cells, std::nullopt});
    // at() throws std::out_of_range for a tab value outside 0 to 2.
    models_.at(std::size_t(tab))->SetRows(std::move(shown));
}

AnalyticsTab AnalyticsWindow::CurrentTab() const
{
    // The widget always holds three tabs, so the index is 0, 1 or 2, matching the AnalyticsTab
    // order.
    return static_cast<AnalyticsTab>(tabs_->currentIndex());
}

void AnalyticsWindow::SetSummaryText(const QString& text)
{
    summaryLabel_->setText(text);
}

void AnalyticsWindow::Activate()
{
    raise();
    activateWindow();
}

void AnalyticsWindow::Run()
{
    RunModal();
}

void AnalyticsWindow::Close()
{
    EndModal();
}

} // namespace tandrel
