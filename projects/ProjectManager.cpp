/*
 * Presents the "Manage Projects" window and carries out its adds, renames and deletes.
 * ProjectManager answers the window's events, keeps entries_ and entryIds_ as parallel lists of
 * what is shown, and writes through the project store. After each stored change it refills the
 * list without a filter, together with the main window's project selector and task list, so all
 * three follow the database. Add and rename go through a ProjectNameSheet whose save callback
 * returns false to keep the sheet open. ShowProjectManager blocks in Run until the window is
 * closed.
 */
#include "projects/ProjectManager.h"

#include "list/ProjectSelector.h"
#include "list/RefreshTaskList.h"
#include "platform/interfaces/Platform.h"
#include "platform/interfaces/WindowView.h"
#include "projects/ProjectNameSheet.h"
#include "projects/ProjectNames.h"
#include "projects/ProjectStore.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>

namespace tandrel {

namespace {

struct SelectedProject {
    qint64 id = -1;
    QString name;
};

class ProjectManager final : public ProjectManagerEvents {
public:
    explicit ProjectManager(MainWindowContext& context)
        : context_(context)
        , view_(context.platform.CreateProjectManagerWindow(*this))
    {
    }

    void Run();

    void SearchTextChanged(const QString& text) override;
    void EntryClicked() override;
    void AddClicked() override;
    void RenameClicked() override;
    void DeleteClicked() override;
    void CloseClicked() override;

private:
    void FillProjectList(const QString& filter);
    void UpdateProjectButtons();
    void ShowRemainingProjects();
    std::optional<SelectedProject> Selected() const;
    bool IsNameListed(const QString& name) const;
    bool SaveNewProject(const QString& name);
    bool SaveRenamedProject(qint64 projectId, const QString& name);
    void ShowError(const QString& text);
    // Shows the project list and the main window's selector and list as now stored.
    void ShowStoredProjects(qint64 projectToSelect);

    MainWindowContext& context_;
    // The list's entries and, at the same positions, their projects' ids.
    QStringList entries_;
    QList<qint64> entryIds_;
    // Last, so that the window reports only to a presenter that is complete.
    std::unique_ptr<ProjectManagerView> view_;
};

void ProjectManager::Run()
{
    // The list is filled before the remaining count and the buttons, which both read entries_.
    FillProjectList({});
    ShowRemainingProjects();
    view_->FocusList();
    UpdateProjectButtons();
    view_->Run();
}

void ProjectManager::FillProjectList(const QString& filter)
{
    entries_.clear();
    entryIds_.clear();
    // Matching ignores letter case, and an empty filter keeps every entry since any text contains
    // the empty one.
    const QString wanted = filter.toLower();
    // Projects that cannot be read leave the list empty.
    for (const ProjectTaskCount& project : context_.store.Open().AndThen(ReadProjectTaskCounts).ValueOr({})) {
        // The task count takes part in the match, so "(0)" finds the empty projects.
        const QString entry = ProjectListEntry(project.name, project.taskCount);
        // For example the filter "work" keeps "Homework (3)" as well as "Work (12)".
        if (entry.toLower().contains(wanted)) {
            entries_.append(entry);
            entryIds_.append(project.id);
        }
    }
    view_->SetEntries(entries_);
}

void ProjectManager::UpdateProjectButtons()
{
    const int selected = view_->SelectedEntry();
    // Rename and delete are offered only for a selected entry that does not begin with the default
    // project's name.
    view_->SetEditButtonsEnabled(selected >= 0 && !StartsWithDefaultProjectName(entries_.value(selected)));
}

void ProjectManager::ShowRemainingProjects()
{
    view_->SetRemainingText(RemainingProjectsText(entries_.size()));
}

std::optional<SelectedProject> ProjectManager::Selected() const
{
    const int selected = view_->SelectedEntry();
    if (selected < 0)
        return std::nullopt;
    // The id is -1 when entryIds_ has no such position; the name is the entry without its "
    // (count)" ending.
    return SelectedProject{entryIds_.value(selected, -1), ProjectNameOfEntry(entries_.value(selected))};
}

bool ProjectManager::IsNameListed(const QString& name) const
{
    const QString wanted = name.toLower();
    return std::any_of(entries_.cbegin(), entries_.cend(), [&wanted](const QString& entry) {
        // Only the entries now listed are checked, each trimmed and compared without letter case,
        // so "work" meets "Work (12)".
        return WithoutOuterSpaces(ProjectNameOfEntry(entry)).toLower() == wanted;
    });
}

void ProjectManager::SearchTextChanged(const QString& text)
{
    // Outer spaces of the search text are dropped before filtering; the buttons follow because the
    // selection may have changed with the list.
    FillProjectList(WithoutOuterSpaces(text));
    UpdateProjectButtons();
}

void ProjectManager::EntryClicked()
{
    UpdateProjectButtons();
}

void ProjectManager::AddClicked()
{
    // A count that cannot be read allows the add; the insert then meets the same database and says why.
    if (context_.store.Open().AndThen(CountProjects).ValueOr(0) >= MaxProjects) {
        ShowError(QStringLiteral("You have reached the maximum of ") + QString::number(MaxProjects)
                  + QStringLiteral(" Projects.\n"));
    } else {
        // The sheet's callback points back to this presenter, which outlives it: the sheet exists
        // only during Run.
        ProjectNameSheet sheet(*view_, QStringLiteral("Enter a Project Name"),
                               [this](const QString& name) { return SaveNewProject(name); });
        sheet.Run({});
    }
    // Runs whether the sheet saved, was cancelled or never opened.
    ShowRemainingProjects();
}

bool ProjectManager::SaveNewProject(const QString& name)
{
    // An empty name, or the default project's name after its error, closes the sheet and adds
    // nothing; only a database refusal keeps it open.
    if (name.isEmpty())
        return true;
    if (IsDefaultProjectName(name)) {
        ShowError(QStringLiteral("You cannot create another project named 'Default Project'.\n"));
        return true;
    }
    // Names need not be unique: a second "Work" is a project of its own.
    if (const Outcome added
        = context_.store.Open().AndThen([&name](TaskStore& store) { return AddProject(store, name); });
        !added) {
        // The sheet stays open with the name as typed.
        ShowError(RefusedChangeText(QStringLiteral("The Project could not be added.\n"), added.Error()));
        return false;
    }
    ShowStoredProjects(-1);
    return true;
}

void ProjectManager::RenameClicked()
{
    const std::optional<SelectedProject> project = Selected();
    if (!project)
        return;
    if (IsDefaultProjectName(project->name)) {
        ShowError(QStringLiteral("You cannot rename the Default Project.\n"));
        return;
    }
    ProjectNameSheet sheet(*view_, QStringLiteral("Enter a New Project Name"),
                           [this, id = project->id](const QString& name) { return SaveRenamedProject(id, name); });
    sheet.Run(project->name);
}

// Unlike SaveNewProject, every refusal returns false, so the sheet stays open with the typed name;
// only a stored rename closes it, passing its id on as the project to select.
bool ProjectManager::SaveRenamedProject(qint64 projectId, const QString& name)
{
    if (name.isEmpty()) {
        // It answers a click on Save, so the program is in front already.
        context_.platform.MessageBox(ErrorTitle, QStringLiteral("Please enter a valid project name.\n"),
                                     MessageKind::Error);
        return false;
    }
    if (IsDefaultProjectName(name)) {
        ShowError(QStringLiteral("You cannot rename any project to 'Default Project'.\n"));
        return false;
    }
    // The project's own entry counts too, so a change of letter case alone is refused.
    if (IsNameListed(name)) {
        ShowError(QStringLiteral("A project with this name already exists!\n"));
        return false;
    }
    if (const Outcome renamed
        = context_.store.Open().AndThen([&](TaskStore& store) { return RenameProject(store, projectId, name); });
        !renamed) {
        ShowError(RefusedChangeText(QStringLiteral("The Project could not be renamed.\n"), renamed.Error()));
        return false;
    }
    ShowStoredProjects(projectId);
    return true;
}

// Checks run in this order: a selection, not the default project, a real id, more than one listed
// entry, then the person's Yes; any failure stops before the database.
void ProjectManager::DeleteClicked()
{
    const std::optional<SelectedProject> project = Selected();
    if (!project)
        return;
    if (IsDefaultProjectName(project->name)) {
        ShowError(QStringLiteral("You cannot delete the Default Project.\n"));
        return;
    }
    // An id below 1, such as the -1 of a missing position, ends silently.
    if (project->id < 1)
        return;
    // Counted in the list as shown, so a search that leaves one entry refuses too.
    if (entries_.size() <= 1) {
        ShowError(QStringLiteral("You cannot delete the last remaining project.\n"));
        return;
    }
    const MessageAnswer answer = MessageBoxInFront(
        context_.platform, QStringLiteral("Confirmation"),
        QStringLiteral("Do you want to delete this Project and all its Tasks?\n\rNOTE: This cannot be undone.\n"),
        MessageKind::Question);
    if (answer != MessageAnswer::Yes)
        return;

    // A refusal leaves the list as it was and tells the person why.
    if (const Outcome deleted = context_.store.Open().AndThen(
            [id = project->id](TaskStore& store) { return DeleteProjectWithTasks(store, id); });
        !deleted) {
        ShowError(RefusedChangeText(QStringLiteral("The Project could not be deleted.\n"), deleted.Error()));
        return;
    }
    // Besides the refills, this also updates the remaining count and the buttons and puts the
    // focus back on the list.
    FillProjectList({});
    FillProjectSelector(context_, -1);
    ShowRemainingProjects();
    UpdateProjectButtons();
    view_->FocusList();
    RefreshTaskList(context_);
}

void ProjectManager::CloseClicked()
{
    view_->Close();
}

void ProjectManager::ShowError(const QString& text)
{
    // The namespace is named because this member's name hides the free ShowError.
    tandrel::ShowError(context_.platform, text);
}

void ProjectManager::ShowStoredProjects(qint64 projectToSelect)
{
    // The refill drops any search, so the changed project is listed among all of them.
    FillProjectList({});
    FillProjectSelector(context_, projectToSelect);
    RefreshTaskList(context_);
}

} // namespace

void ShowProjectManager(MainWindowContext& context)
{
    // The program is brought to the front before the window opens; Activate returns the main
    // window once Run has returned.
    context.platform.BringToFront();
    ProjectManager manager(context);
    manager.Run();
    context.window.Activate();
}

} // namespace tandrel
