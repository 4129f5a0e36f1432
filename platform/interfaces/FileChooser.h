#pragma once

#include <QString>

namespace tandrel {

// The file dialogs. filter alternates labels and patterns:
// "CSV Files|*.csv|All Files|*.*", the first pair chosen at first.
// Empty text when the person cancels.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    virtual QString ChooseFileToOpen(const QString& title, const QString& filter) = 0;
    virtual QString ChooseFileToSave(const QString& title, const QString& defaultName, const QString& filter) = 0;
};

} // namespace tandrel
