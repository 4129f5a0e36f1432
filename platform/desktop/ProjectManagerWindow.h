#pragma once

#include "platform/desktop/ModalDialog.h"
#include "platform/interfaces/ProjectManagerView.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tandrel {

class ModalLoop;
class SearchFields;

// "Manage Projects": the project list with its search field above it, the
// buttons that add, rename and delete projects, and "Close". Its content is
// 440 x 340 and cannot be resized. It reports only what a person does.
class ProjectManagerWindow : public ModalDialog, public ProjectManagerView {
    Q_OBJECT
public:
    ProjectManagerWindow(QWidget* parent, ProjectManagerEvents& events, SearchFields& searchFields,
                         ModalLoop& modalLoop);
    ~ProjectManagerWindow() override;

    void SetEntries(const QStringList& entries) override;
    int SelectedEntry() const override;
    void SetEditButtonsEnabled(bool enabled) override;
    void SetRemainingText(const QString& text) override;
    void FocusList() override;
    std::unique_ptr<ProjectNameSheetView> CreateNameSheet(const QString& captionText,
                                                          ProjectNameSheetEvents& events) override;
    void Run() override;
    void Close() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* AddButton(const char* name, const QString& caption, const QString& description, const QRect& frame,
                           void (ProjectManagerEvents::*clicked)());

    ProjectManagerEvents& events_;
    QListWidget* projectList_ = nullptr;
    QPushButton* renameButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QLabel* remainingLabel_ = nullptr;
};

} // namespace tandrel
