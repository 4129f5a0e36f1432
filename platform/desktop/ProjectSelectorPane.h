#pragma once

#include "platform/interfaces/MainWindowView.h"

#include <QObject>

class QComboBox;
class QWidget;

namespace tandrel {

// The project selector at the top of the list side, and the button beside it
// that opens the project manager.
class ProjectSelectorPane : public QObject, public ProjectSelectorView {
    Q_OBJECT
public:
    ProjectSelectorPane(QWidget* content, MainWindowEvents& events);

    void SetProjectItems(const QStringList& names, int selected) override;
    int ProjectCount() const override;
    int ProjectIndex() const override;
    void SelectProject(int index) override;

private:
    MainWindowEvents& events_;
    QComboBox* projectSelector_ = nullptr;
};

} // namespace tandrel
