#pragma once

#include "platform/interfaces/ProjectManagerView.h"

#include <QString>

#include <functional>
#include <memory>

namespace tandrel {

// The sheet over the project manager that asks for a name. It keeps the name
// within MaxProjectNameLength and shows the room left; what a save means is
// up to its owner.
class ProjectNameSheet final : public ProjectNameSheetEvents {
public:
    // Gets the field's text without its outer spaces; true closes the sheet.
    using SaveName = std::function<bool(const QString& name)>;

    ProjectNameSheet(ProjectManagerView& manager, const QString& captionText, SaveName save);

    // Shows the sheet with name in the field until Save or Cancel closes it.
    void Run(const QString& name);

    void NameEdited(const QString& text) override;
    void SaveClicked() override;
    void CancelClicked() override;

private:
    SaveName save_;
    std::unique_ptr<ProjectNameSheetView> view_;
};

} // namespace tandrel
