#pragma once

#include "platform/interfaces/MainWindowView.h"

#include <QObject>

class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QWidget;

namespace tandrel {

class SymbolIcons;
class TaskListModel;

// The task list with the badge above it, the count and the preparation bar
// under it, and the buttons that add, copy, move and delete tasks.
class TaskListPane : public QObject, public TaskListView {
    Q_OBJECT
public:
    TaskListPane(QWidget* content, MainWindowEvents& events, const SymbolIcons& icons);

    void SetTaskRows(const QList<ListRow>& rows) override;
    int RowCount() const override;
    int SelectedRow() const override;
    void SelectRow(int row) override;
    void RestoreSelectedRow(int row) override;
    void SetTaskCountText(const QString& text) override;
    void SetBadgeText(const QString& text) override;
    void ShowListPreparation(int done, int total) override;
    void SetDeleteTaskEnabled(bool enabled) override;
    void FocusTaskList() override;

    // The list's background, and the text colours that stay legible on it.
    void SetBackground(Rgb colour);
    // A finished task cannot be copied: the editor disables the button with its own controls.
    QPushButton* CopyTaskButton() const { return copyTaskButton_; }

private:
    void BuildBadge(QWidget* content);

    MainWindowEvents& events_;
    QListView* taskList_ = nullptr;
    TaskListModel* taskRows_ = nullptr;
    QLabel* badgeLabel_ = nullptr;
    QLabel* taskCountLabel_ = nullptr;
    QProgressBar* listPreparation_ = nullptr;
    QPushButton* copyTaskButton_ = nullptr;
    QPushButton* deleteTaskButton_ = nullptr;
    // While the program puts the selection back: no event reports it.
    bool restoringSelection_ = false;
};

} // namespace tandrel
