#pragma once

#include "platform/desktop/ModalLoop.h"
#include "platform/interfaces/Platform.h"
#include "platform/desktop/SearchFields.h"
#include "tests/support/RecordingMainWindow.h"
#include "tests/support/ScriptedAnswers.h"

#include <QDBusConnection>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>

namespace tandrel {
class MainWindow;
}

namespace tandrel::test {

class ScriptedPlatform;
class ScriptedAnalytics;
template <typename View, typename Events> class ScriptedRowsWindow;
using ScriptedDueSummary = ScriptedRowsWindow<DueSummaryView, DueSummaryEvents>;
class ScriptedMoveDialog;
class ScriptedNameSheet;
class ScriptedProjectManager;
class ScriptedTrash;
using ScriptedRestoreDialog = ScriptedRowsWindow<RestoreBackupView, RestoreBackupEvents>;

// One thing a person does, to whichever windowless window is open on top when its turn comes.
using PersonAction = std::function<void(ScriptedPlatform&)>;

struct ShownMessage {
    QString title;
    QString text;
    MessageKind kind = MessageKind::Notice;
    // BringToFront came right before the box, with nothing else shown or set between.
    bool broughtToFront = false;
    friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

void PrintTo(const ShownMessage& message, std::ostream* out);

// A progress window and every share done it was given, in thousandths.
struct ShownProgress {
    QString text;
    QList<int> values;
    bool closed = false;
    // With a "Cancel" button.
    bool cancellable = false;
};

struct ShownAlert {
    QString title;
    QString message;
    AlertIcon icon;
    int defaultButton;
    QString button1;
    QString button2;
    friend bool operator==(const ShownAlert&, const ShownAlert&) = default;
};

inline void PrintTo(const ShownAlert& alert, std::ostream* out)
{
    *out << '"' << alert.title.toStdString() << "\" \"" << alert.message.toStdString() << "\" icon " << int(alert.icon)
         << " default " << alert.defaultButton << " [" << alert.button1.toStdString() << "] ["
         << alert.button2.toStdString() << ']';
}

// The windows the double makes for the program.
enum class TestWindows {
    // The program's own windows and dialogs, which need a QApplication; the
    // person acts in them through dialogScripts and menuAnswers.
    Widgets,
    // Stand-ins without a single widget (tests/support/ScriptedWindows.h),
    // which the person acts on through person, over the recording main
    // window: for the commands' own tests.
    Windowless,
};

// The platform double: alerts and file dialogs answered from a script, a
// record of everything the program showed, played or opened, and the
// program's windows, real or windowless. A test plays the desktop through it
// (screens, appearance, termination) and the person in front of the windows.
class ScriptedPlatform : public Platform, public ModalLoop {
public:
    explicit ScriptedPlatform(TestWindows windows = TestWindows::Widgets);
    // Fails the test when a scripted action, answer, dialog script, file
    // dialog answer, menu answer or share choice was never used.
    ~ScriptedPlatform() override;

    // Answers for the coming Question boxes, in order. A question without a
    // scripted answer fails the test and is answered No.
    std::deque<MessageAnswer> answers;
    // Answers for the coming two-button alerts; an alert without one fails the test.
    std::deque<int> alertAnswers;
    // Answers for the coming questions about unsaved edits, in order; a
    // question without one fails the test and is answered Cancel.
    std::deque<SaveChangesAnswer> saveChangesAnswers;
    // The questions about unsaved edits asked.
    QStringList saveChangesQuestions;
    // Runs while a box is "open", as a person would act meanwhile.
    std::function<void()> whileMessageShown;
    // Runs while the next two-button alert is "open".
    std::function<void()> whileAlertShown;
    // What the person does in each modal dialog, in the order the dialogs
    // open (a sheet opened from a dialog comes next). Each script runs while
    // its dialog is shown and must end with the dialog closed.
    std::deque<std::function<void()>> dialogScripts;

    // The captions the person picks in the coming pop-up menus, in order;
    // empty text dismisses the menu. A menu without one fails the test.
    std::deque<QString> menuAnswers;
    // The captions of each pop-up menu shown, separators left out.
    QList<QStringList> shownMenus;

    // The paths the person picks in the coming file dialogs, in order; empty
    // text cancels. A file dialog without a scripted answer fails the test.
    std::deque<QString> fileAnswers;

    // The desktop's calls and the windowless windows' that tell the order of
    // things, as short lines.
    QStringList log;
    QList<ShownMessage> messages;
    QList<ShownAlert> alerts;
    QList<SystemSound> sounds;
    QStringList openedUrls;
    // Whether the desktop has a program that opens web addresses.
    bool browserInstalled = true;
    QStringList openedFiles;
    // Whether the desktop has a program that opens a file of its type.
    bool fileOpenerInstalled = true;
    QStringList clipboardTexts;
    QList<ShownFileDialog> fileDialogs;
    QList<ShownProgress> progressWindows;
    // Runs with each share done a progress window is given.
    std::function<void(int)> whileProgressShown;
    // How often the busy cursor came up, and whether it is up now.
    int busyCursorsShown = 0;
    bool busyCursorUp = false;
    QList<LauncherBadge> badges;
    // The notifications shown, each with its ending for the test to call as
    // the person's answer.
    QList<std::pair<Notification, NotificationEnded>> notifications;
    // The web requests made, as asked for. Those to 127.0.0.1 run for real,
    // with webTimeout in place of their time-outs when it is set; any other
    // cannot start, so no test reaches outside this machine.
    QList<WebRequest> webRequests;
    std::optional<std::chrono::milliseconds> webTimeout;
    // Requests that have ended and reported to the program.
    int finishedWebRequests = 0;
    int bringToFrontCalls = 0;

    QList<QRect> screens = {QRect(0, 0, 1920, 1080)};
    QPoint pointer = QPoint(10, 10);
    bool dark = false;
    bool reduceTransparency = false;
    bool failWindowCreation = false;

    // A copy of the program that already runs, as a second start finds it.
    bool anotherCopyRuns = false;
    // Another copy starts meanwhile and takes the scripting name first.
    bool anotherCopyTakesTheNameFirst = false;
    // What this start asked of that copy.
    std::vector<StartRequest> activationRequests;
    // What the published scripting interface reports to, while it is published.
    ScriptingEvents* scripting = nullptr;
    // When set, the interface is published on this bus as well, as the desktop publishes it.
    std::optional<QDBusConnection> scriptingBus;
    int tasksChangedAnnouncements = 0;

    std::function<void()> appearanceWatcher;
    std::function<void()> terminationWatcher;

    // The main window while it exists, with TestWindows::Widgets.
    QPointer<MainWindow> window;
    SearchFields searchFields;

    // With TestWindows::Windowless: the main window the test hands the
    // commands, what the person does, in order, whatever window is open, and
    // each window while it is open, else null.
    RecordingMainWindow mainWindow{log};
    std::deque<PersonAction> person;
    ScriptedProjectManager* manager = nullptr;
    ScriptedNameSheet* sheet = nullptr;
    ScriptedMoveDialog* moveDialog = nullptr;
    ScriptedRestoreDialog* restoreDialog = nullptr;
    ScriptedDueSummary* dueSummary = nullptr;
    ScriptedAnalytics* analytics = nullptr;
    ScriptedTrash* trash = nullptr;

    // Plays the person's actions until closed becomes true; a script that
    // ends with the window still open fails the test.
    void Serve(const bool& closed, const char* window);

    // The texts of the boxes shown, in order.
    QStringList MessageTexts() const;

    MessageAnswer MessageBox(const QString& title, const QString& text, MessageKind kind) override;
    SaveChangesAnswer AskToSaveChanges(const QString& question) override;
    int ShowAlert(const QString& title, const QString& message, AlertIcon icon, int defaultButton,
                  const QString& button1, const QString& button2) override;
    void BringToFront() override;

    QList<QRect> ScreenFrames() const override { return screens; }
    QPoint PointerPosition() const override { return pointer; }

    bool IsDarkAppearance() const override { return dark; }
    bool ReduceTransparency() const override { return reduceTransparency; }
    void WatchAppearance(std::function<void()> changed) override { appearanceWatcher = std::move(changed); }
    void StopWatchingAppearance() override { appearanceWatcher = nullptr; }

    void WatchTerminationRequests(std::function<void()> quit) override { terminationWatcher = std::move(quit); }

    void PlaySound(SystemSound sound) override { sounds.append(sound); }
    bool OpenUrl(const QString& url) override
    {
        openedUrls.append(url);
        return browserInstalled;
    }
    bool OpenFile(const QString& path) override
    {
        openedFiles.append(path);
        return fileOpenerInstalled;
    }
    void CopyToClipboard(const QString& text) override { clipboardTexts.append(text); }
    QString ChooseFileToOpen(const QString& title, const QString& filter) override;
    QString ChooseFileToSave(const QString& title, const QString& defaultName, const QString& filter) override;
    void PublishLauncherBadge(const LauncherBadge& badge) override { badges.append(badge); }
    std::unique_ptr<WebTransfer> StartWebRequest(const WebRequest& request, WebResponseHandler handler) override;
    // The real entry, in the test's own configuration folder.
    void InstallLoginItem() override;
    void RemoveLoginItem() override;
    // The real timer units, in the test's own configuration folder.
    void InstallReminderTimer(const QTime& time) override;
    void RemoveReminderTimer() override;
    void Notify(const Notification& notification, NotificationEnded ended) override
    {
        notifications.append({notification, std::move(ended)});
    }

    std::unique_ptr<MainWindowView> CreateMainWindow(MainWindowEvents& events,
                                                     std::span<const CommandControl> commands) override;
    std::unique_ptr<ProjectManagerView> CreateProjectManagerWindow(ProjectManagerEvents& events) override;
    std::unique_ptr<MoveTaskView> CreateMoveTaskDialog(MoveTaskEvents& events) override;
    std::unique_ptr<DueSummaryView> CreateDueSummaryWindow(DueSummaryEvents& events) override;
    std::unique_ptr<AnalyticsView> CreateAnalyticsWindow(AnalyticsEvents& events) override;
    bool ActivateRunningCopy(StartRequest request) override;
    std::unique_ptr<ScriptingService> PublishScripting(ScriptingEvents& events) override;
    std::unique_ptr<PreferencesView> CreatePreferencesWindow(PreferencesEvents& events) override;
    std::unique_ptr<TrashView> CreateTrashWindow(TrashEvents& events) override;
    std::unique_ptr<RestoreBackupView> CreateRestoreBackupDialog(RestoreBackupEvents& events) override;
    std::unique_ptr<ProgressView> ShowProgress(const QString& text, ProgressEvents* events) override;
    std::unique_ptr<BusyCursorView> ShowBusyCursor() override;
    void RemoveSearchFields() override { searchFields.RemoveSearchFields(); }

    // Shows the dialog and plays the next of dialogScripts in it.
    void Run(QDialog& dialog) override;
    // Picks the next of menuAnswers.
    QAction* Run(QMenu& menu, const QPoint& at) override;

private:
    const TestWindows windows_;
};

} // namespace tandrel::test
