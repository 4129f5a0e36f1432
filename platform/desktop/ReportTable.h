#pragma once

#include "platform/interfaces/DueSummaryView.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

class QTableView;
class QWidget;

namespace tandrel {

struct ReportColumn {
    QString header;
    int width = 0;
};

// The rows of a report table, read-only, each row's text in its own colour.
class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    ReportTableModel(QList<ReportColumn> columns, QObject* parent);

    void SetRows(QList<ReportRow> rows);
    int ColumnWidth(int column) const { return columns_.value(column).width; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ReportColumn> columns_;
    QList<ReportRow> rows_;
};

// A report window's table: a header with the columns at their widths, rows
// 36 high in alternating colours, no sideways scrolling and no focus frame.
// The first column takes what the others leave of the table's width, so every
// column stays in sight.
// selectable: whether a person can select a row.
QTableView* CreateReportTable(QWidget* parent, ReportTableModel* model, bool selectable);

} // namespace tandrel
