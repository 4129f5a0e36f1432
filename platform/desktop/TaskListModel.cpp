/*
 * Serves the task rows to the list view as one flat list, giving each row its text, a grey brush
 * when the task is finished, and a fixed row height.
 */
#include "platform/desktop/TaskListModel.h"

#include <QBrush>
#include <QColor>
#include <QSize>

namespace tandrel {

void TaskListModel::SetRows(const QList<ListRow>& rows)
{
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

void TaskListModel::SetFinishedColour(const QColor& colour)
{
    finishedColour_ = colour;
    // With no rows, index(-1) would be invalid, so nothing is signalled. Otherwise every row is
    // told to repaint only its foreground.
    if (!rows_.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1), {Qt::ForegroundRole});
}

int TaskListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const ListRow& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return row.text;
    case Qt::ForegroundRole:
        return row.finished ? QVariant(QBrush(finishedColour_)) : QVariant();
    case Qt::SizeHintRole:
        // Width 0 and a fixed height: the view takes its row height from this.
        return QSize(0, RowHeight);
    default:
        return {};
    }
}

} // namespace tandrel
