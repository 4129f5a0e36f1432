/*
 * Fakes the desktop platform for project-command tests without any widgets. Each scripted window
 * stores itself in the desktop's matching pointer when it is built and clears that pointer when it
 * is destroyed. Its calls are logged into the shared log, and its Run hands control to Serve,
 * which plays the person's queued actions until the window's closed flag is set. Action builders
 * such as ClickEntry look their window up through a member pointer only when the action runs, so a
 * script can act on windows that earlier actions open. Boxes and file dialogs are recorded and
 * answered from queues, and the destructor fails the test if any queue still holds entries.
 */
#include "tests/projects/ScriptedDesktop.h"

#include "tests/support/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <utility>

namespace tandrel::test {

namespace {

// Gives the word used in log lines such as "edit buttons off".
QString OnOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// An action on a window that must be open; one that is not fails the test.
template <typename Window>
PersonAction On(Window* ScriptedDesktop::*window, const char* name, std::function<void(Window&)> act)
{
    // The member pointer, not the window, is captured, so the window is looked up when the action
    // runs; an action queued before its window exists still finds it once an earlier action has
    // opened it.
    return [window, name, act = std::move(act)](ScriptedDesktop& desktop) {
        Window* open = desktop.*window;
        if (!open) {
            // The failure is non-fatal and the action is skipped, so Serve goes on to the rest of
            // the script.
            ADD_FAILURE() << "the person acts on the " << name << ", which is not open";
            return;
        }
        act(*open);
    };
}

} // namespace

// GoogleTest calls this to print a ShownBox in failure messages; kinds is indexed by the kind's
// integer value, so it must list MessageKind's values in their declared order.
void PrintTo(const ShownBox& box, std::ostream* out)
{
    static const char* const kinds[] = {"Notice", "Error", "Question"};
    *out << '{' << kinds[int(box.kind)] << " \"" << box.title.toStdString() << "\" \""
         << box.text.toStdString() << '"' << (box.broughtToFront ? ", brought to front" : "") << '}';
}

PersonAction OnManager(std::function<void(ScriptedProjectManager&)> act)
{
    return On(&ScriptedDesktop::manager, "project manager", std::move(act));
}

PersonAction OnSheet(std::function<void(ScriptedNameSheet&)> act)
{
    return On(&ScriptedDesktop::sheet, "name sheet", std::move(act));
}

PersonAction OnMoveDialog(std::function<void(ScriptedMoveDialog&)> act)
{
    return On(&ScriptedDesktop::moveDialog, "move dialog", std::move(act));
}

PersonAction OnDueSummary(std::function<void(ScriptedDueSummary&)> act)
{
    return On(&ScriptedDesktop::dueSummary, "due summary", std::move(act));
}

PersonAction OnAnalytics(std::function<void(ScriptedAnalytics&)> act)
{
    return On(&ScriptedDesktop::analytics, "analytics window", std::move(act));
}

// A second sheet fails the expectation but still replaces the pointer, so later actions reach the
// newest sheet.
ScriptedNameSheet::ScriptedNameSheet(ScriptedDesktop& desktop, const QString& caption, ProjectNameSheetEvents& events)
    : caption(caption)
    , events(events)
    , desktop_(desktop)
{
    EXPECT_EQ(desktop_.sheet, nullptr) << "a second name sheet over the first";
    desktop_.sheet = this;
    desktop_.log.append(QStringLiteral("sheet made: ") + caption);
}

ScriptedNameSheet::~ScriptedNameSheet()
{
    // Cleared unconditionally, so actions queued after the sheet is gone fail through On rather
    // than reach freed memory.
    desktop_.sheet = nullptr;
}

void ScriptedNameSheet::SetName(const QString& text)
{
    name = text;
    desktop_.log.append(QStringLiteral("sheet name set: ") + text);
}

void ScriptedNameSheet::Run()
{
    desktop_.log.append(QStringLiteral("sheet runs"));
    // Blocks until a scripted action leads the events to call Close; Serve reads closed by
    // reference, so it sees a change made during an action.
    desktop_.Serve(closed, "name sheet");
}

void ScriptedNameSheet::Close()
{
    closed = true;
    desktop_.log.append(QStringLiteral("sheet closed"));
}

ScriptedProjectManager::ScriptedProjectManager(ScriptedDesktop& desktop, ProjectManagerEvents& events)
    : events(events)
    , desktop_(desktop)
{
    desktop_.manager = this;
    desktop_.log.append(QStringLiteral("manager made"));
}

ScriptedProjectManager::~ScriptedProjectManager()
{
    desktop_.manager = nullptr;
}

void ScriptedProjectManager::SetEntries(const QStringList& newEntries)
{
    entries = newEntries;
    // A new list drops the selection, so SelectedEntry returns -1 until ClickEntry picks a row
    // again.
    selected = -1;
    desktop_.log.append(QStringLiteral("entries set"));
}

void ScriptedProjectManager::SetEditButtonsEnabled(bool enabled)
{
    editButtonsEnabled = enabled;
    desktop_.log.append(QStringLiteral("edit buttons ") + OnOff(enabled));
}

void ScriptedProjectManager::SetRemainingText(const QString& text)
{
    remainingText = text;
    desktop_.log.append(QStringLiteral("remaining: ") + text);
}

void ScriptedProjectManager::FocusList()
{
    desktop_.log.append(QStringLiteral("list focused"));
}

std::unique_ptr<ProjectNameSheetView> ScriptedProjectManager::CreateNameSheet(const QString& captionText,
                                                                              ProjectNameSheetEvents& sheetEvents)
{
    // The new sheet registers itself in desktop.sheet; the caller owns it, and destroying it
    // clears that pointer.
    return std::make_unique<ScriptedNameSheet>(desktop_, captionText, sheetEvents);
}

void ScriptedProjectManager::Run()
{
    desktop_.log.append(QStringLiteral("manager runs"));
    desktop_.Serve(closed, "project manager");
}

void ScriptedProjectManager::Close()
{
    closed = true;
    desktop_.log.append(QStringLiteral("manager closed"));
}

ScriptedMoveDialog::ScriptedMoveDialog(ScriptedDesktop& desktop, MoveTaskEvents& events)
    : events(events)
    , desktop_(desktop)
{
    desktop_.moveDialog = this;
    desktop_.log.append(QStringLiteral("move dialog made"));
}

ScriptedMoveDialog::~ScriptedMoveDialog()
{
    desktop_.moveDialog = nullptr;
}

void ScriptedMoveDialog::SetProjectNames(const QStringList& names)
{
    projectNames = names;
    selected = -1;
}

void ScriptedMoveDialog::Run()
{
    desktop_.log.append(QStringLiteral("move dialog runs"));
    desktop_.Serve(closed, "move dialog");
}

void ScriptedMoveDialog::Close()
{
    closed = true;
    desktop_.log.append(QStringLiteral("move dialog closed"));
}

ScriptedDueSummary::ScriptedDueSummary(ScriptedDesktop& desktop, DueSummaryEvents& events)
    : events(events)
    , desktop_(desktop)
{
    desktop_.dueSummary = this;
    desktop_.log.append(QStringLiteral("due summary made"));
}

ScriptedDueSummary::~ScriptedDueSummary()
{
    desktop_.dueSummary = nullptr;
}

void ScriptedDueSummary::SetRows(const QList<ReportRow>& newRows)
{
    rows = newRows;
    selected = -1;
}

void ScriptedDueSummary::Run()
{
    desktop_.log.append(QStringLiteral("due summary runs"));
    desktop_.Serve(closed, "due summary");
}

void ScriptedDueSummary::Close()
{
    closed = true;
    desktop_.log.append(QStringLiteral("due summary closed"));
}

ScriptedAnalytics::ScriptedAnalytics(ScriptedDesktop& desktop, AnalyticsEvents& events)
    : events(events)
    , desktop_(desktop)
{
    desktop_.analytics = this;
    desktop_.log.append(QStringLiteral("analytics made"));
}

ScriptedAnalytics::~ScriptedAnalytics()
{
    desktop_.analytics = nullptr;
}

void ScriptedAnalytics::SetRows(AnalyticsTab tab, const QList<QStringList>& rows)
{
    // at() checks the index against the three slots. Assigning engages the optional, so a tab
    // filled with no rows can be told apart from one never filled.
    tabs.at(std::size_t(tab)) = rows;
}

void ScriptedAnalytics::Activate()
{
    desktop_.log.append(QStringLiteral("analytics activated"));
}

void ScriptedAnalytics::Run()
{
    desktop_.log.append(QStringLiteral("analytics runs"));
    desktop_.Serve(closed, "analytics window");
}

void ScriptedAnalytics::Close()
{
    closed = true;
    desktop_.log.append(QStringLiteral("analytics closed"));
}

void ScriptedDesktop::Serve(const bool& closed, const char* window)
{
    // An action may open another window whose Run calls Serve again on the same deque; that inner
    // call returns once its own window closes, and this loop then continues with whatever actions
    // remain.
    while (!closed) {
        if (person.empty()) {
            // Returning stops the loop from spinning forever on a window that no remaining action
            // will close.
            ADD_FAILURE() << "the script ends with the " << window << " still open";
            return;
        }
        // The action is moved out and popped before it runs, so nested Serve calls made during it
        // take the following entries and not this one again.
        const PersonAction next = std::move(person.front());
        person.pop_front();
        next(*this);
    }
}

QStringList ScriptedDesktop::BoxTexts() const
{
    QStringList texts;
    for (const ShownBox& box : boxes)
        texts.append(box.text);
    return texts;
}

MessageAnswer ScriptedDesktop::MessageBox(const QString& title, const QString& text, MessageKind kind)
{
    // The flag holds only when the last log line is exactly "brought to front". For example,
    // BringToFront then SetEntries logs "entries set" and gives false, while calls that log
    // nothing, such as SetProjectNames, leave it true.
    boxes.append(ShownBox{title, text, kind, !log.isEmpty() && log.last() == QStringLiteral("brought to front")});
    log.append(QStringLiteral("box: ") + text);
    return NextAnswer(answers, kind, text);
}

// No project command should raise an alert; 0 is returned so the caller can go on after the
// failure is recorded.
int ScriptedDesktop::ShowAlert(const QString& title, const QString&, AlertIcon, int, const QString&, const QString&)
{
    ADD_FAILURE() << "unexpected alert: " << title.toStdString();
    return 0;
}

// Unused entries mean the script expected more than the code did, so each queue must be empty by
// the end of the test.
ScriptedDesktop::~ScriptedDesktop()
{
    EXPECT_TRUE(person.empty()) << person.size() << " action(s) of the person never taken";
    EXPECT_TRUE(answers.empty()) << answers.size() << " question answer(s) never used";
    EXPECT_TRUE(fileAnswers.empty()) << fileAnswers.size() << " file dialog answer(s) never used";
    EXPECT_TRUE(mainWindow.editor.shareChoices.empty())
        << mainWindow.editor.shareChoices.size() << " share choice(s) never used";
}

QString ScriptedDesktop::ChooseFileToOpen(const QString& title, const QString& filter)
{
    // An open dialog is recorded as a save dialog with an empty default name, so both kinds share
    // one answer queue and one record list.
    return ChooseFileToSave(title, QString(), filter);
}

QString ScriptedDesktop::ChooseFileToSave(const QString& title, const QString& defaultName, const QString& filter)
{
    log.append(QStringLiteral("file dialog: ") + title);
    return NextFileAnswer(fileAnswers, fileDialogs, {title, defaultName, filter});
}

void ScriptedDesktop::BringToFront()
{
    log.append(QStringLiteral("brought to front"));
}

std::unique_ptr<MainWindowView> ScriptedDesktop::CreateMainWindow(MainWindowEvents&)
{
    // The main window is the mainWindow member, so a request for another one fails and gets null.
    ADD_FAILURE() << "a second main window";
    return nullptr;
}

std::unique_ptr<ProjectManagerView> ScriptedDesktop::CreateProjectManagerWindow(ProjectManagerEvents& events)
{
    return std::make_unique<ScriptedProjectManager>(*this, events);
}

std::unique_ptr<MoveTaskView> ScriptedDesktop::CreateMoveTaskDialog(MoveTaskEvents& events)
{
    return std::make_unique<ScriptedMoveDialog>(*this, events);
}

std::unique_ptr<DueSummaryView> ScriptedDesktop::CreateDueSummaryWindow(DueSummaryEvents& events)
{
    return std::make_unique<ScriptedDueSummary>(*this, events);
}

std::unique_ptr<AnalyticsView> ScriptedDesktop::CreateAnalyticsWindow(AnalyticsEvents& events)
{
    return std::make_unique<ScriptedAnalytics>(*this, events);
}

namespace {

// Logs the share done it is given and its closing.
class LoggedProgress final : public ProgressView {
public:
    explicit LoggedProgress(QStringList& log)
        : log_(log)
    {
    }
    // Logging on destruction shows in the log when the caller releases the progress view.
    ~LoggedProgress() override { log_.append(QStringLiteral("progress closed")); }
    // SetProgress(500), for example, logs "progress: 500".
    void SetProgress(int permille) override { log_.append(QStringLiteral("progress: %1").arg(permille)); }

private:
    QStringList& log_;
};

} // namespace

std::unique_ptr<ProgressView> ScriptedDesktop::ShowProgress(const QString& text, ProgressEvents*)
{
    log.append(QStringLiteral("progress shown: ") + text);
    // The view holds a reference to the desktop's log, so it must not outlive the desktop.
    return std::make_unique<LoggedProgress>(log);
}

PersonAction ClickEntry(int index)
{
    return OnManager([index](ScriptedProjectManager& manager) {
        // The check is non-fatal and a negative index passes it, so an out-of-range index is still
        // stored and EntryClicked still fires.
        EXPECT_LT(index, manager.entries.size()) << "no entry " << index << " to click";
        manager.selected = index;
        manager.events.EntryClicked();
    });
}

PersonAction TypeSearch(const QString& text)
{
    return OnManager([text](ScriptedProjectManager& manager) { manager.events.SearchTextChanged(text); });
}

PersonAction ClickAdd()
{
    return OnManager([](ScriptedProjectManager& manager) { manager.events.AddClicked(); });
}

PersonAction ClickRename()
{
    return OnManager([](ScriptedProjectManager& manager) { manager.events.RenameClicked(); });
}

PersonAction ClickDelete()
{
    return OnManager([](ScriptedProjectManager& manager) { manager.events.DeleteClicked(); });
}

PersonAction CloseManager()
{
    return OnManager([](ScriptedProjectManager& manager) { manager.events.CloseClicked(); });
}

PersonAction TypeName(const QString& text)
{
    // The name is stored before NameEdited fires, so a handler that reads Name() sees the new
    // text.
    return OnSheet([text](ScriptedNameSheet& sheet) {
        sheet.name = text;
        sheet.events.NameEdited(text);
    });
}

PersonAction ClickSave()
{
    return OnSheet([](ScriptedNameSheet& sheet) { sheet.events.SaveClicked(); });
}

PersonAction ClickCancel()
{
    return OnSheet([](ScriptedNameSheet& sheet) { sheet.events.CancelClicked(); });
}

PersonAction ChooseProject(int index)
{
    // Only the selection changes and no event fires; a ClickMove must follow for the choice to
    // take effect.
    return OnMoveDialog([index](ScriptedMoveDialog& dialog) { dialog.selected = index; });
}

PersonAction ClickMove()
{
    return OnMoveDialog([](ScriptedMoveDialog& dialog) { dialog.events.MoveClicked(); });
}

PersonAction CloseMoveDialog()
{
    return OnMoveDialog([](ScriptedMoveDialog& dialog) { dialog.events.CloseClicked(); });
}

} // namespace tandrel::test
