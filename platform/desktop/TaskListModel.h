#pragma once

#include "platform/interfaces/MainWindowView.h"

#include <QAbstractListModel>
#include <QColor>

namespace tandrel {

// The rows of the task list: one line of text each, grey for a finished task.
// Replacing the rows is one reset, so a list of tens of thousands of tasks
// fills at once.
class TaskListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int RowHeight = 30;

    using QAbstractListModel::QAbstractListModel;

    void SetRows(const QList<ListRow>& rows);
    // The grey of finished rows, chosen to read on the list's background.
    void SetFinishedColour(const QColor& colour);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<ListRow> rows_;
    QColor finishedColour_{128, 128, 128};
};

} // namespace tandrel
