#pragma once

#include "platform/Platform.h"
#include "tests/support/RecordingMainWindow.h"
#include "tests/support/ScriptedAnswers.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <deque>
#include <optional>
#include <functional>
#include <ostream>

// The desktop as the project commands see it, without a single widget: the
// windows play a person's scripted actions, the boxes are recorded and the
// questions answered from a script.
namespace tandrel::test {

class ScriptedDesktop;

// One thing a person does, to whichever window is open on top when its turn comes.
using PersonAction = std::function<void(ScriptedDesktop&)>;

struct ShownBox {
    QString title;
    QString text;
    MessageKind kind = MessageKind::Notice;
    // BringToFront came right before the box, with nothing else shown or set between.
    bool broughtToFront = false;
    friend bool operator==(const ShownBox&, const ShownBox&) = default;
};

void PrintTo(const ShownBox& box, std::ostream* out);

class ScriptedNameSheet final : public ProjectNameSheetView {
public:
    ScriptedNameSheet(ScriptedDesktop& desktop, const QString& caption, ProjectNameSheetEvents& events);
    ~ScriptedNameSheet() override;

    const QString caption;
    ProjectNameSheetEvents& events;
    QString name;
    QString counterText;
    bool closed = false;

    void SetName(const QString& text) override;
    QString Name() const override { return name; }
    void SetCounterText(const QString& text) override { counterText = text; }
    void Run() override;
    void Close() override;

private:
    ScriptedDesktop& desktop_;
};

class ScriptedProjectManager final : public ProjectManagerView {
public:
    ScriptedProjectManager(ScriptedDesktop& desktop, ProjectManagerEvents& events);
    ~ScriptedProjectManager() override;

    ProjectManagerEvents& events;
    QStringList entries;
    int selected = -1;
    bool editButtonsEnabled = true;
    QString remainingText;
    bool closed = false;

    void SetEntries(const QStringList& newEntries) override;
    int SelectedEntry() const override { return selected; }
    void SetEditButtonsEnabled(bool enabled) override;
    void SetRemainingText(const QString& text) override;
    void FocusList() override;
    std::unique_ptr<ProjectNameSheetView> CreateNameSheet(const QString& captionText,
                                                          ProjectNameSheetEvents& sheetEvents) override;
    void Run() override;
    void Close() override;

private:
    ScriptedDesktop& desktop_;
};

class ScriptedMoveDialog final : public MoveTaskView {
public:
    ScriptedMoveDialog(ScriptedDesktop& desktop, MoveTaskEvents& events);
    ~ScriptedMoveDialog() override;

    MoveTaskEvents& events;
    QStringList projectNames;
    int selected = -1;
    bool selectorFocused = false;
    bool closed = false;

    void SetProjectNames(const QStringList& names) override;
    void SelectProject(int index) override { selected = index; }
    int SelectedProject() const override { return selected; }
    void FocusProjectSelector() override { selectorFocused = true; }
    void Run() override;
    void Close() override;

private:
    ScriptedDesktop& desktop_;
};

class ScriptedDueSummary final : public DueSummaryView {
public:
    ScriptedDueSummary(ScriptedDesktop& desktop, DueSummaryEvents& events);
    ~ScriptedDueSummary() override;

    DueSummaryEvents& events;
    QList<ReportRow> rows;
    int selected = -1;
    bool closed = false;

    void SetRows(const QList<ReportRow>& newRows) override;
    int SelectedRow() const override { return selected; }
    void SelectRow(int row) override { selected = row; }
    void Run() override;
    void Close() override;

private:
    ScriptedDesktop& desktop_;
};

class ScriptedAnalytics final : public AnalyticsView {
public:
    ScriptedAnalytics(ScriptedDesktop& desktop, AnalyticsEvents& events);
    ~ScriptedAnalytics() override;

    AnalyticsEvents& events;
    // By tab; a tab never filled holds nothing.
    std::array<std::optional<QList<QStringList>>, 3> tabs;
    AnalyticsTab currentTab = AnalyticsTab::StatusBreakdown;
    QString summaryText;
    bool closed = false;

    void SetRows(AnalyticsTab tab, const QList<QStringList>& rows) override;
    AnalyticsTab CurrentTab() const override { return currentTab; }
    void SetSummaryText(const QString& text) override { summaryText = text; }
    void Activate() override;
    void Run() override;
    void Close() override;

private:
    ScriptedDesktop& desktop_;
};

class ScriptedDesktop final : public Platform {
public:
    // Fails the test when a scripted action, answer, file dialog answer or share choice was never used.
    ~ScriptedDesktop() override;

    // What the person does, in order, whatever window is open.
    std::deque<PersonAction> person;
    // Answers for the coming Question boxes. A question without one fails the test and is answered No.
    std::deque<MessageAnswer> answers;
    // The paths the person picks in the coming file dialogs; empty text cancels.
    std::deque<QString> fileAnswers;
    bool dark = false;

    // The windows' and the desktop's calls that tell the order of things, as short lines.
    QStringList log;
    QList<ShownBox> boxes;
    QList<ShownFileDialog> fileDialogs;
    QStringList openedUrls;
    QStringList openedFiles;
    // Whether the desktop has a program that opens a file of its type.
    bool fileOpenerInstalled = true;
    QStringList clipboardTexts;
    RecordingMainWindow mainWindow{log};

    // Each window while it is open, else null.
    ScriptedProjectManager* manager = nullptr;
    ScriptedNameSheet* sheet = nullptr;
    ScriptedMoveDialog* moveDialog = nullptr;
    ScriptedDueSummary* dueSummary = nullptr;
    ScriptedAnalytics* analytics = nullptr;

    QList<SystemSound> sounds;

    // Plays the person's actions until closed becomes true; a script that
    // ends with the window still open fails the test.
    void Serve(const bool& closed, const char* window);

    // The texts of the boxes shown, in order.
    QStringList BoxTexts() const;

    MessageAnswer MessageBox(const QString& title, const QString& text, MessageKind kind) override;
    int ShowAlert(const QString& title, const QString& message, AlertIcon icon, int defaultButton,
                  const QString& button1, const QString& button2) override;
    // No project window leaves a task's unsaved edits behind.
    SaveChangesAnswer AskToSaveChanges(const QString& question) override
    {
        ADD_FAILURE() << "unexpected question: " << question.toStdString();
        return SaveChangesAnswer::Cancel;
    }
    void BringToFront() override;

    QList<QRect> ScreenFrames() const override { return {QRect(0, 0, 1920, 1080)}; }
    QPoint PointerPosition() const override { return {}; }
    bool IsDarkAppearance() const override { return dark; }
    bool ReduceTransparency() const override { return false; }
    void WatchAppearance(std::function<void()>) override {}
    void StopWatchingAppearance() override {}
    void WatchTerminationRequests(std::function<void()>) override {}
    void PlaySound(SystemSound sound) override { sounds.append(sound); }
    bool OpenUrl(const QString& url) override
    {
        openedUrls.append(url);
        return true;
    }
    bool OpenFile(const QString& path) override
    {
        openedFiles.append(path);
        return fileOpenerInstalled;
    }
    void CopyToClipboard(const QString& text) override { clipboardTexts.append(text); }
    QString ChooseFileToOpen(const QString& title, const QString& filter) override;
    QString ChooseFileToSave(const QString& title, const QString& defaultName, const QString& filter) override;
    void PublishLauncherBadge(const LauncherBadge&) override {}
    // No network, no login entry and no preferences window for the project commands.
    std::unique_ptr<WebTransfer> StartWebRequest(const WebRequest&, WebResponseHandler) override { return nullptr; }
    void InstallLoginItem() override {}
    void RemoveLoginItem() override {}
    std::unique_ptr<PreferencesView> CreatePreferencesWindow(PreferencesEvents&) override { return nullptr; }
    std::unique_ptr<MainWindowView> CreateMainWindow(MainWindowEvents& events) override;
    std::unique_ptr<ProjectManagerView> CreateProjectManagerWindow(ProjectManagerEvents& events) override;
    std::unique_ptr<MoveTaskView> CreateMoveTaskDialog(MoveTaskEvents& events) override;
    std::unique_ptr<DueSummaryView> CreateDueSummaryWindow(DueSummaryEvents& events) override;
    std::unique_ptr<AnalyticsView> CreateAnalyticsWindow(AnalyticsEvents& events) override;
    bool ActivateRunningCopy(StartRequest) override { return false; }
    std::unique_ptr<ScriptingService> PublishScripting(ScriptingEvents&) override { return nullptr; }
    std::unique_ptr<ProgressView> ShowProgress(const QString& text, ProgressEvents* events) override;
    void RemoveSearchFields() override {}
};

// Acts on, or looks at, a window that must be open when the action's turn comes.
PersonAction OnManager(std::function<void(ScriptedProjectManager&)> act);
PersonAction OnSheet(std::function<void(ScriptedNameSheet&)> act);
PersonAction OnMoveDialog(std::function<void(ScriptedMoveDialog&)> act);
PersonAction OnDueSummary(std::function<void(ScriptedDueSummary&)> act);
PersonAction OnAnalytics(std::function<void(ScriptedAnalytics&)> act);

// What a person does in the project manager.
PersonAction ClickEntry(int index);
PersonAction TypeSearch(const QString& text);
PersonAction ClickAdd();
PersonAction ClickRename();
PersonAction ClickDelete();
PersonAction CloseManager();

// What a person does in a name sheet: typing replaces the whole field, as a paste over it does.
PersonAction TypeName(const QString& text);
PersonAction ClickSave();
PersonAction ClickCancel();

// What a person does in the move dialog.
PersonAction ChooseProject(int index);
PersonAction ClickMove();
PersonAction CloseMoveDialog();

} // namespace tandrel::test
