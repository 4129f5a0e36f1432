#pragma once

#include <QStringList>

namespace tandrel {

// What the "Move Task" dialog reports: only a person's actions.
class MoveTaskEvents {
public:
    virtual ~MoveTaskEvents() = default;
    virtual void MoveClicked() = 0;
    virtual void CloseClicked() = 0;
};

// The modal "Move Task" dialog as the program drives it.
class MoveTaskView {
public:
    virtual ~MoveTaskView() = default;
    // Replaces the project selector's items and leaves none selected.
    virtual void SetProjectNames(const QStringList& names) = 0;
    virtual void SelectProject(int index) = 0;
    // -1 when no item is selected.
    virtual int SelectedProject() const = 0;
    virtual void FocusProjectSelector() = 0;
    // Shows the dialog over the disabled main window and serves only its own
    // controls until Close is called.
    virtual void Run() = 0;
    // Ends Run and closes the dialog; the main window is enabled again.
    virtual void Close() = 0;
};

} // namespace tandrel
