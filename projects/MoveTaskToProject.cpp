#include "projects/MoveTaskToProject.h"

#include "list/ProjectList.h"
#include "list/ProjectSelector.h"
#include "list/RefreshTaskList.h"
#include "platform/interfaces/Platform.h"
#include "platform/interfaces/WindowView.h"
#include "projects/ProjectStore.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace tandrel {

namespace {

class MoveTaskSession final : public MoveTaskEvents {
public:
    explicit MoveTaskSession(MainWindowContext& context)
        : context_(context)
        , view_(context.platform.CreateMoveTaskDialog(*this))
    {
    }

    void Run();

    void MoveClicked() override;
    void CloseClicked() override;

private:
    MainWindowContext& context_;
    // The project of each selector item, by position.
    QList<qint64> projectIds_;
    // Last, so that the dialog reports only to a session that is complete.
    std::unique_ptr<MoveTaskView> view_;
};

void MoveTaskSession::Run()
{
    QStringList names;
    // Projects that cannot be read leave the selector empty.
    for (const ProjectEntry& project : context_.store.Open().AndThen(ReadProjects).ValueOr({})) {
        names.append(project.name);
        projectIds_.append(project.id);
    }
    view_->SetProjectNames(names);
    if (!names.isEmpty()) {
        view_->SelectProject(0);
        view_->FocusProjectSelector();
    }
    view_->Run();
}

void MoveTaskSession::MoveClicked()
{
    const int selected = view_->SelectedProject();
    if (selected < 0 || selected >= projectIds_.size()) {
        MessageBoxInFront(context_.platform, QStringLiteral("Select Project"),
                          QStringLiteral("Please choose a Project first!\n"), MessageKind::Notice);
        return;
    }
    const qint64 projectId = projectIds_[selected];
    if (projectId <= 0) {
        ShowError(context_.platform, QStringLiteral("Invalid Project selection!\n"));
        return;
    }
    // A move that did not happen must not look like one: the main window
    // stays on its project and the person is told.
    const QString notMoved = QStringLiteral("The Task could not be moved.\n");
    const Result<bool> moved = context_.store.Open().AndThen(
        [&](TaskStore& store) { return AssignTaskToProject(store, context_.state.SelectedTaskId, projectId); });
    if (!moved) {
        ShowError(context_.platform, RefusedChangeText(notMoved, moved.Error()));
        return;
    }
    // A task deleted meanwhile: there is nothing to move and no reason of SQLite's to give.
    if (!*moved) {
        ShowError(context_.platform, notMoved);
        return;
    }
    FillProjectSelector(context_, projectId);
    RefreshTaskList(context_);
    MessageBoxInFront(context_.platform, QStringLiteral("Task Moved!"),
                      QStringLiteral("The Task was moved to the selected Project!\n"), MessageKind::Notice);
}

void MoveTaskSession::CloseClicked()
{
    view_->Close();
}

} // namespace

void MoveTaskToProject(MainWindowContext& context)
{
    if (context.state.SelectedTaskId < 0) {
        context.platform.MessageBox(QStringLiteral("No Task Selected!"),
                                    QStringLiteral("Please select a Task to move.\n"), MessageKind::Notice);
        return;
    }
    MoveTaskSession dialog(context);
    dialog.Run();
    context.window.Activate();
}

} // namespace tandrel
