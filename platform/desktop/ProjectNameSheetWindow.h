#pragma once

#include "platform/desktop/ModalDialog.h"
#include "platform/interfaces/ProjectManagerView.h"

class QLabel;
class QLineEdit;

namespace tandrel {

class ModalLoop;

// The 280 x 180 sheet without a title, centred over the project manager,
// that asks for a project name. Return saves and Escape cancels, both only by
// reporting to the program.
class ProjectNameSheetWindow : public ModalDialog, public ProjectNameSheetView {
    Q_OBJECT
public:
    ProjectNameSheetWindow(QWidget* manager, const QString& captionText, ProjectNameSheetEvents& events,
                           ModalLoop& modalLoop);
    ~ProjectNameSheetWindow() override;

    void SetName(const QString& name) override;
    QString Name() const override;
    void SetCounterText(const QString& text) override;
    void Run() override;
    void Close() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* nameField_ = nullptr;
    QLabel* counterLabel_ = nullptr;
};

} // namespace tandrel
