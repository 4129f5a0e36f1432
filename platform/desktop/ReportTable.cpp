/*
 * Provides the read-only model behind report tables and the function that builds a configured
 * QTableView for it. The model gets its column headers and widths once, at construction, and a row
 * list that SetRows replaces whole. CreateReportTable reads the widths back through ColumnWidth
 * when it sizes the header.
 */
#include "platform/desktop/ReportTable.h"

#include "platform/desktop/NoFocusFrameDelegate.h"

#include <QColor>
#include <QHeaderView>
#include <QTableView>

namespace tandrel {

namespace {

constexpr int RowHeight = 36;

} // namespace

ReportTableModel::ReportTableModel(QList<ReportColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , columns_(std::move(columns))
{
}

void ReportTableModel::SetRows(QList<ReportRow> rows)
{
    // A full reset rather than row insertions: the view rebuilds from scratch and its selection is
    // cleared, so a selection must be set again after new rows.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a cell; the table is flat, so only the invisible
    // root has rows and columns.
    return parent.isValid() ? 0 : int(rows_.size());
}

int ReportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const ReportRow& row = rows_[index.row()];
    if (role == Qt::DisplayRole)
        return row.cells.value(index.column());
    // A row without textColour gets no foreground, so the view's own text colour applies.
    if (role == Qt::ForegroundRole && row.textColour)
        return QColor(row.textColour->red, row.textColour->green, row.textColour->blue);
    return {};
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].header;
    return {};
}

QTableView* CreateReportTable(QWidget* parent, ReportTableModel* model, bool selectable)
{
    auto* table = new QTableView(parent);
    table->setModel(model);
    table->setItemDelegate(new NoFocusFrameDelegate(table));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(selectable ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    table->setAlternatingRowColors(true);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    // One fixed height lets the table lay out tens of thousands of rows at once.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(RowHeight);
    QHeaderView* header = table->horizontalHeader();
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Starts at column 1: column 0 stretches below, so the width the model gives it is never used.
    for (int column = 1; column < model->columnCount(); ++column)
        header->resizeSection(column, model->ColumnWidth(column));
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    return table;
}

} // namespace tandrel
