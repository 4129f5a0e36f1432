#pragma once

#include <QStringList>

namespace tandrel {

// The project selector above the task list.
class ProjectSelectorView {
public:
    virtual ~ProjectSelectorView() = default;
    virtual void SetProjectItems(const QStringList& names, int selected) = 0;
    virtual int ProjectCount() const = 0;
    // -1 when no item is selected.
    virtual int ProjectIndex() const = 0;
    virtual void SelectProject(int index) = 0;
};

} // namespace tandrel
