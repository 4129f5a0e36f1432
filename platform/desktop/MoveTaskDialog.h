#pragma once

#include "platform/desktop/ModalDialog.h"
#include "platform/interfaces/MoveTaskView.h"

class QComboBox;

namespace tandrel {

class ModalLoop;

// "Move Task": a 300 x 150 dialog over the main window with a project
// selector, "Close" and "Move". It reports only what a person does.
class MoveTaskDialog : public ModalDialog, public MoveTaskView {
    Q_OBJECT
public:
    MoveTaskDialog(QWidget* parent, MoveTaskEvents& events, ModalLoop& modalLoop);
    ~MoveTaskDialog() override;

    void SetProjectNames(const QStringList& names) override;
    void SelectProject(int index) override;
    int SelectedProject() const override;
    void FocusProjectSelector() override;
    void Run() override;
    void Close() override;

private:
    QComboBox* projectSelector_ = nullptr;
};

} // namespace tandrel
