#pragma once

#include "tests/support/ScriptedPlatform.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// The modal windows of TestWindows::Windowless, without a single widget: each
// keeps what the program gives it, and the person's scripted actions play
// against whichever is open on top.
namespace tandrel::test {

class ScriptedNameSheet final : public ProjectNameSheetView {
public:
    ScriptedNameSheet(ScriptedPlatform& platform, const QString& caption, ProjectNameSheetEvents& events);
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
    ScriptedPlatform& platform_;
};

class ScriptedProjectManager final : public ProjectManagerView {
public:
    ScriptedProjectManager(ScriptedPlatform& platform, ProjectManagerEvents& events);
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
    ScriptedPlatform& platform_;
};

class ScriptedMoveDialog final : public MoveTaskView {
public:
    ScriptedMoveDialog(ScriptedPlatform& platform, MoveTaskEvents& events);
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
    ScriptedPlatform& platform_;
};

// A windowless modal window around a table: the rows it was given, the
// selection, and Run serving the person's actions until Close. shown points
// at it while it exists; name tells it in the platform's log.
template <typename View, typename Events> class ScriptedRowsWindow final : public View {
public:
    ScriptedRowsWindow(ScriptedPlatform& platform, Events& events, ScriptedRowsWindow*& shown, const char* name)
        : events(events)
        , platform_(platform)
        , shown_(shown)
        , name_(name)
    {
        shown_ = this;
        platform_.log.append(QLatin1String(name_) + QStringLiteral(" made"));
    }
    ~ScriptedRowsWindow() override { shown_ = nullptr; }
    ScriptedRowsWindow(const ScriptedRowsWindow&) = delete;
    ScriptedRowsWindow& operator=(const ScriptedRowsWindow&) = delete;

    Events& events;
    QList<ReportRow> rows;
    int selected = -1;
    bool closed = false;

    void SetRows(const QList<ReportRow>& newRows) override
    {
        rows = newRows;
        selected = -1;
    }
    int SelectedRow() const override { return selected; }
    void SelectRow(int row) override { selected = row; }
    void Run() override
    {
        platform_.log.append(QLatin1String(name_) + QStringLiteral(" runs"));
        platform_.Serve(closed, name_);
    }
    void Close() override
    {
        closed = true;
        platform_.log.append(QLatin1String(name_) + QStringLiteral(" closed"));
    }

private:
    ScriptedPlatform& platform_;
    ScriptedRowsWindow*& shown_;
    const char* name_;
};

class ScriptedAnalytics final : public AnalyticsView {
public:
    ScriptedAnalytics(ScriptedPlatform& platform, AnalyticsEvents& events);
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
    ScriptedPlatform& platform_;
};

class ScriptedTrash final : public TrashView {
public:
    ScriptedTrash(ScriptedPlatform& platform, TrashEvents& events);
    ~ScriptedTrash() override;

    TrashEvents& events;
    QList<QStringList> rows;
    int selected = -1;
    QString summaryText;
    bool buttonsEnabled = true;
    bool closed = false;

    void SetRows(const QList<QStringList>& newRows) override;
    int SelectedRow() const override { return selected; }
    void SelectRow(int row) override { selected = row; }
    void SetSummaryText(const QString& text) override { summaryText = text; }
    void SetTrashButtonsEnabled(bool enabled) override { buttonsEnabled = enabled; }
    void Run() override;
    void Close() override;

private:
    ScriptedPlatform& platform_;
};

// Acts on, or looks at, a window that must be open when the action's turn comes.
PersonAction OnManager(std::function<void(ScriptedProjectManager&)> act);
PersonAction OnSheet(std::function<void(ScriptedNameSheet&)> act);
PersonAction OnMoveDialog(std::function<void(ScriptedMoveDialog&)> act);
PersonAction OnRestoreDialog(std::function<void(ScriptedRestoreDialog&)> act);
PersonAction OnDueSummary(std::function<void(ScriptedDueSummary&)> act);
PersonAction OnAnalytics(std::function<void(ScriptedAnalytics&)> act);
PersonAction OnTrash(std::function<void(ScriptedTrash&)> act);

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

// What a person does in the trash: picks a row, then a button.
PersonAction ChooseTrashRow(int row);
PersonAction ClickRestore();
PersonAction ClickDeleteForever();
PersonAction ClickEmptyTrash();
PersonAction CloseTrash();

// What a person does in the restore dialog.
PersonAction ChooseBackup(int row);
PersonAction ClickRestoreBackup();
PersonAction ClickOtherFile();
PersonAction CancelRestore();

} // namespace tandrel::test
