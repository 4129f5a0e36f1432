#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace tandrel {

// What a name sheet of the project manager reports: only a person's actions.
class ProjectNameSheetEvents {
public:
    virtual ~ProjectNameSheetEvents() = default;
    // Every change a person makes to the name field, typing and pasting alike.
    virtual void NameEdited(const QString& text) = 0;
    virtual void SaveClicked() = 0;
    virtual void CancelClicked() = 0;
};

// The small sheet over the manager that asks for a project name. Setting the
// field reports nothing. When the field gains the keyboard focus its caret
// goes before the first character with nothing selected.
class ProjectNameSheetView {
public:
    virtual ~ProjectNameSheetView() = default;
    virtual void SetName(const QString& name) = 0;
    virtual QString Name() const = 0;
    virtual void SetCounterText(const QString& text) = 0;
    // Shows the sheet and serves only its controls until Close is called.
    virtual void Run() = 0;
    // Ends Run and takes the sheet away; the manager is the active window again.
    virtual void Close() = 0;
};

// What the "Manage Projects" window reports: only a person's actions.
class ProjectManagerEvents {
public:
    virtual ~ProjectManagerEvents() = default;
    // Every edit of the search field, clearing included.
    virtual void SearchTextChanged(const QString& text) = 0;
    // A click in the project list, on an entry or beside them.
    virtual void EntryClicked() = 0;
    virtual void AddClicked() = 0;
    virtual void RenameClicked() = 0;
    virtual void DeleteClicked() = 0;
    virtual void CloseClicked() = 0;
};

// The modal "Manage Projects" window as the program drives it.
class ProjectManagerView {
public:
    virtual ~ProjectManagerView() = default;
    // Replaces every entry of the list and leaves none selected.
    virtual void SetEntries(const QStringList& entries) = 0;
    // -1 when no entry is selected.
    virtual int SelectedEntry() const = 0;
    // "Rename Project" and "Delete Project" together.
    virtual void SetEditButtonsEnabled(bool enabled) = 0;
    // The line under the list that tells how many more projects can be made.
    virtual void SetRemainingText(const QString& text) = 0;
    // Makes the manager the active window and the list its active control.
    virtual void FocusList() = 0;
    // captionText: "Enter a Project Name" or "Enter a New Project Name".
    virtual std::unique_ptr<ProjectNameSheetView> CreateNameSheet(const QString& captionText,
                                                                  ProjectNameSheetEvents& events)
        = 0;
    // Shows the window over the disabled main window and serves only its own
    // controls until Close is called.
    virtual void Run() = 0;
    // Ends Run and closes the window; the main window is enabled again.
    virtual void Close() = 0;
};

} // namespace tandrel
