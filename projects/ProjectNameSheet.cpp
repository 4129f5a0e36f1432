/*
 * Runs the name sheet: cuts typed names to the limit, keeps the counter current and closes only
 * when the owner's save callback accepts the name.
 */
#include "projects/ProjectNameSheet.h"

#include "projects/ProjectNames.h"

#include <utility>

namespace tandrel {

ProjectNameSheet::ProjectNameSheet(ProjectManagerView& manager, const QString& captionText, SaveName save)
    : save_(std::move(save))
    , view_(manager.CreateNameSheet(captionText, *this))
{
}

void ProjectNameSheet::Run(const QString& name)
{
    view_->SetName(name);
    view_->SetCounterText(ProjectNameCounter(name.size()));
    view_->Run();
}

void ProjectNameSheet::NameEdited(const QString& text)
{
    const QString limited = ProjectNameWithinLength(text);
    // The field is rewritten only when the text was cut, so a pasted 40-unit name becomes at most
    // its first 32.
    if (limited.size() != text.size())
        view_->SetName(limited);
    view_->SetCounterText(ProjectNameCounter(limited.size()));
}

void ProjectNameSheet::SaveClicked()
{
    if (save_(WithoutOuterSpaces(view_->Name())))
        view_->Close();
}

void ProjectNameSheet::CancelClicked()
{
    view_->Close();
}

} // namespace tandrel
