#include "tests/support/ScriptedWindows.h"

#include <gtest/gtest.h>

#include <utility>

namespace tandrel::test {

namespace {

// Gives the word used in log lines; for example, SetEditButtonsEnabled(true) logs "edit buttons
// on".
QString OnOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// An action on a window that must be open; one that is not fails the test.
template <typename Window>
PersonAction On(Window* ScriptedPlatform::*window, const char* name, std::function<void(Window&)> act)
{
    // The member pointer is read when the action is played, not when it is built, so a test can
    // queue actions for a window that the program has not made yet. An empty slot records a
    // failure, and the action does nothing.
    return [window, name, act = std::move(act)](ScriptedPlatform& platform) {
        Window* open = platform.*window;
        if (!open) {
            ADD_FAILURE() << "the person acts on the " << name << ", which is not open";
            return;
        }
        act(*open);
    };
}

} // namespace

// Each OnX helper binds one ScriptedPlatform slot and the window name used in the failure message.
PersonAction OnManager(std::function<void(ScriptedProjectManager&)> act)
{
    return On(&ScriptedPlatform::manager, "project manager", std::move(act));
}

PersonAction OnSheet(std::function<void(ScriptedNameSheet&)> act)
{
    return On(&ScriptedPlatform::sheet, "name sheet", std::move(act));
}

PersonAction OnMoveDialog(std::function<void(ScriptedMoveDialog&)> act)
{
    return On(&ScriptedPlatform::moveDialog, "move dialog", std::move(act));
}

PersonAction OnRestoreDialog(std::function<void(ScriptedRestoreDialog&)> act)
{
    return On(&ScriptedPlatform::restoreDialog, "restore dialog", std::move(act));
}

PersonAction OnDueSummary(std::function<void(ScriptedDueSummary&)> act)
{
    return On(&ScriptedPlatform::dueSummary, "due summary", std::move(act));
}

PersonAction OnAnalytics(std::function<void(ScriptedAnalytics&)> act)
{
    return On(&ScriptedPlatform::analytics, "analytics window", std::move(act));
}

PersonAction OnTrash(std::function<void(ScriptedTrash&)> act)
{
    return On(&ScriptedPlatform::trash, "trash", std::move(act));
}

ScriptedNameSheet::ScriptedNameSheet(ScriptedPlatform& platform, const QString& caption, ProjectNameSheetEvents& events)
    : caption(caption)
    , events(events)
    , platform_(platform)
{
    // EXPECT_EQ only records the failure. The newer sheet still takes the slot, and destroying
    // either sheet empties it.
    EXPECT_EQ(platform_.sheet, nullptr) << "a second name sheet over the first";
    platform_.sheet = this;
    platform_.log.append(QStringLiteral("sheet made: ") + caption);
}

ScriptedNameSheet::~ScriptedNameSheet()
{
    platform_.sheet = nullptr;
}

// Keeps the text for the test to read and logs it, so the log shows when the program filled the
// field.
void ScriptedNameSheet::SetName(const QString& text)
{
    name = text;
    platform_.log.append(QStringLiteral("sheet name set: ") + text);
}

// Returns only once closed is true, which Close sets. When this runs from an action played in the
// manager's Serve, the sheet's loop nests inside it and plays the following actions until the
// sheet closes.
void ScriptedNameSheet::Run()
{
    platform_.log.append(QStringLiteral("sheet runs"));
    platform_.Serve(closed, "name sheet");
}

void ScriptedNameSheet::Close()
{
    // Only sets the flag and logs. The Serve loop then returns, and the window stays in its slot
    // until it is destroyed.
    closed = true;
    platform_.log.append(QStringLiteral("sheet closed"));
}

ScriptedProjectManager::ScriptedProjectManager(ScriptedPlatform& platform, ProjectManagerEvents& events)
    : events(events)
    , platform_(platform)
{
    // Unlike the sheet, this constructor does not check for a window already in the slot, so the
    // latest manager takes it.
    platform_.manager = this;
    platform_.log.append(QStringLiteral("manager made"));
}

ScriptedProjectManager::~ScriptedProjectManager()
{
    platform_.manager = nullptr;
}

void ScriptedProjectManager::SetEntries(const QStringList& newEntries)
{
    entries = newEntries;
    // Resets the selection, so that an index picked among the old entries does not carry over to
    // the new list.
    selected = -1;
    platform_.log.append(QStringLiteral("entries set"));
}

void ScriptedProjectManager::SetEditButtonsEnabled(bool enabled)
{
    editButtonsEnabled = enabled;
    platform_.log.append(QStringLiteral("edit buttons ") + OnOff(enabled));
}

void ScriptedProjectManager::SetRemainingText(const QString& text)
{
    remainingText = text;
    platform_.log.append(QStringLiteral("remaining: ") + text);
}

void ScriptedProjectManager::FocusList()
{
    platform_.log.append(QStringLiteral("list focused"));
}

std::unique_ptr<ProjectNameSheetView> ScriptedProjectManager::CreateNameSheet(const QString& captionText,
                                                                              ProjectNameSheetEvents& sheetEvents)
{
    // Passes the platform to the sheet, so the sheet registers itself in platform.sheet and
    // OnSheet actions reach it.
    return std::make_unique<ScriptedNameSheet>(platform_, captionText, sheetEvents);
}

void ScriptedProjectManager::Run()
{
    platform_.log.append(QStringLiteral("manager runs"));
    platform_.Serve(closed, "project manager");
}

void ScriptedProjectManager::Close()
{
    closed = true;
    platform_.log.append(QStringLiteral("manager closed"));
}

ScriptedMoveDialog::ScriptedMoveDialog(ScriptedPlatform& platform, MoveTaskEvents& events)
    : events(events)
    , platform_(platform)
{
    platform_.moveDialog = this;
    platform_.log.append(QStringLiteral("move dialog made"));
}

ScriptedMoveDialog::~ScriptedMoveDialog()
{
    platform_.moveDialog = nullptr;
}

void ScriptedMoveDialog::SetProjectNames(const QStringList& names)
{
    projectNames = names;
    // Same reset as SetEntries: a new list clears the choice.
    selected = -1;
}

void ScriptedMoveDialog::Run()
{
    platform_.log.append(QStringLiteral("move dialog runs"));
    platform_.Serve(closed, "move dialog");
}

void ScriptedMoveDialog::Close()
{
    closed = true;
    platform_.log.append(QStringLiteral("move dialog closed"));
}

ScriptedTrash::ScriptedTrash(ScriptedPlatform& platform, TrashEvents& events)
    : events(events)
    , platform_(platform)
{
    platform_.trash = this;
    platform_.log.append(QStringLiteral("trash made"));
}

ScriptedTrash::~ScriptedTrash()
{
    platform_.trash = nullptr;
}

void ScriptedTrash::SetRows(const QList<QStringList>& newRows)
{
    rows = newRows;
    // A new set of rows clears the chosen row.
    selected = -1;
}

void ScriptedTrash::Run()
{
    platform_.log.append(QStringLiteral("trash runs"));
    platform_.Serve(closed, "trash");
}

void ScriptedTrash::Close()
{
    closed = true;
    platform_.log.append(QStringLiteral("trash closed"));
}

ScriptedAnalytics::ScriptedAnalytics(ScriptedPlatform& platform, AnalyticsEvents& events)
    : events(events)
    , platform_(platform)
{
    platform_.analytics = this;
    platform_.log.append(QStringLiteral("analytics made"));
}

ScriptedAnalytics::~ScriptedAnalytics()
{
    platform_.analytics = nullptr;
}

void ScriptedAnalytics::SetRows(AnalyticsTab tab, const QList<QStringList>& rows)
{
    // Tabs are indexed by the enum's value. at() throws std::out_of_range for a value past the
    // array.
    tabs.at(std::size_t(tab)) = rows;
}

void ScriptedAnalytics::Activate()
{
    platform_.log.append(QStringLiteral("analytics activated"));
}

void ScriptedAnalytics::Run()
{
    platform_.log.append(QStringLiteral("analytics runs"));
    platform_.Serve(closed, "analytics window");
}

void ScriptedAnalytics::Close()
{
    closed = true;
    platform_.log.append(QStringLiteral("analytics closed"));
}

PersonAction ClickEntry(int index)
{
    return OnManager([index](ScriptedProjectManager& manager) {
        // EXPECT_LT only records the failure; the index is stored and EntryClicked still fires.
        // For example, ClickEntry(3) over two entries fails the test and leaves selected at 3.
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
    return OnSheet([text](ScriptedNameSheet& sheet) {
        // Stores the text before NameEdited is called, so name already holds it when the handler
        // runs.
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
    // Only sets selected and calls no event, so nothing reaches the program until a later action
    // such as ClickMove.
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

PersonAction ChooseTrashRow(int row)
{
    // Like ChooseProject, this only sets the row and calls no event.
    return OnTrash([row](ScriptedTrash& trash) { trash.selected = row; });
}

PersonAction ClickRestore()
{
    return OnTrash([](ScriptedTrash& trash) { trash.events.RestoreClicked(); });
}

PersonAction ClickDeleteForever()
{
    return OnTrash([](ScriptedTrash& trash) { trash.events.DeleteForeverClicked(); });
}

PersonAction ClickEmptyTrash()
{
    return OnTrash([](ScriptedTrash& trash) { trash.events.EmptyTrashClicked(); });
}

PersonAction CloseTrash()
{
    return OnTrash([](ScriptedTrash& trash) { trash.events.CloseClicked(); });
}

PersonAction ChooseBackup(int row)
{
    // Only sets the row; ClickRestoreBackup or CancelRestore then calls the event.
    return OnRestoreDialog([row](ScriptedRestoreDialog& dialog) { dialog.selected = row; });
}

PersonAction ClickRestoreBackup()
{
    // Named apart from ClickRestore because both the trash and the restore dialog have a
    // RestoreClicked event.
    return OnRestoreDialog([](ScriptedRestoreDialog& dialog) { dialog.events.RestoreClicked(); });
}

PersonAction ClickOtherFile()
{
    // Calls OtherFileClicked on the open restore dialog. What follows, such as a file dialog
    // answered from fileAnswers, depends on the program's handler.
    return OnRestoreDialog([](ScriptedRestoreDialog& dialog) { dialog.events.OtherFileClicked(); });
}

PersonAction CancelRestore()
{
    return OnRestoreDialog([](ScriptedRestoreDialog& dialog) { dialog.events.CancelClicked(); });
}

} // namespace tandrel::test
