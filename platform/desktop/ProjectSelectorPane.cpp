/*
 * Builds the project combo box and the Manage button inside the given content widget and passes
 * the person's choice of project on to events_. The setters fill and move the combo box without
 * reporting anything.
 */
#include "platform/desktop/ProjectSelectorPane.h"

#include "platform/desktop/PaneControls.h"

#include <QComboBox>

namespace tandrel {

ProjectSelectorPane::ProjectSelectorPane(QWidget* content, MainWindowEvents& events)
    : events_(events)
{
    projectSelector_ = new QComboBox(content);
    projectSelector_->setObjectName(QStringLiteral("ProjectSelector"));
    projectSelector_->setGeometry(20, 20, 224, 25);
    // activated fires only for a choice made by a person, so SetProjectItems and SelectProject
    // never report ProjectChosen.
    connect(projectSelector_, &QComboBox::activated, this, [this](int index) { events_.ProjectChosen(index); });

    AddButton(content, "ManageProjectsButton", QStringLiteral("Manage"), {248, 20, 80, 25}, events_,
              Command::ManageProjectsButton);
}

void ProjectSelectorPane::SetProjectItems(const QStringList& names, int selected)
{
    projectSelector_->clear();
    projectSelector_->addItems(names);
    // An index of -1 leaves no project shown.
    projectSelector_->setCurrentIndex(selected);
}

int ProjectSelectorPane::ProjectCount() const
{
    return projectSelector_->count();
}

int ProjectSelectorPane::ProjectIndex() const
{
    return projectSelector_->currentIndex();
}

void ProjectSelectorPane::SelectProject(int index)
{
    projectSelector_->setCurrentIndex(index);
}

} // namespace tandrel
