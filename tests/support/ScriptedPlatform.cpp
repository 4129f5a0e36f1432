/*
 * Implements the platform for tests. Boxes, alerts, save questions, file dialogs, menus and
 * dialogs take their answers from queues the test fills beforehand, and every appearance is
 * recorded in lists and in the shared log. In Windowless mode, windows are scripted doubles and a
 * second main window is refused; in other modes, the real desktop windows are created with the
 * created main window as parent. Progress windows and busy cursors are wrapped in recorders that
 * log them whether or not a real one is behind. Web requests go through curl only to 127.0.0.1.
 * The destructor fails the test for any scripted answer left unused.
 */
#include "tests/support/ScriptedPlatform.h"

#include "platform/desktop/AnalyticsWindow.h"
#include "platform/desktop/BusyCursor.h"
#include "platform/web/CurlTransfer.h"
#include "platform/desktop/LoginItem.h"
#include "platform/desktop/ReminderTimer.h"
#include "platform/desktop/MainWindow.h"
#include "platform/desktop/DueSummaryWindow.h"
#include "platform/desktop/MoveTaskDialog.h"
#include "platform/desktop/PreferencesWindow.h"
#include "platform/desktop/ProgressWindow.h"
#include "platform/desktop/ProjectManagerWindow.h"
#include "platform/desktop/RestoreBackupDialog.h"
#include "platform/desktop/ScriptingBus.h"
#include "platform/desktop/TrashWindow.h"
#include "tests/support/ScriptedAnswers.h"
#include "tests/support/ScriptedWindows.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QUrl>

#include <gtest/gtest.h>

namespace tandrel::test {

void PrintTo(const ShownMessage& message, std::ostream* out)
{
    // Indexed by the kind's integer value, so it has to list the kinds in MessageKind's order.
    static const char* const kinds[] = {"Notice", "Error", "Question"};
    *out << '{' << kinds[int(message.kind)] << " \"" << message.title.toStdString() << "\" \""
         << message.text.toStdString() << '"' << (message.broughtToFront ? ", brought to front" : "") << '}';
}

ScriptedPlatform::ScriptedPlatform(TestWindows windows)
    : windows_(windows)
{
}

// A scripted answer left over means a box or dialog the test expected never appeared.
ScriptedPlatform::~ScriptedPlatform()
{
    EXPECT_TRUE(person.empty()) << person.size() << " action(s) of the person never taken";
    EXPECT_TRUE(answers.empty()) << answers.size() << " question answer(s) never used";
    EXPECT_TRUE(alertAnswers.empty()) << alertAnswers.size() << " alert answer(s) never used";
    EXPECT_TRUE(dialogScripts.empty()) << dialogScripts.size() << " dialog script(s) never used";
    EXPECT_TRUE(fileAnswers.empty()) << fileAnswers.size() << " file dialog answer(s) never used";
    EXPECT_TRUE(menuAnswers.empty()) << menuAnswers.size() << " menu answer(s) never used";
    EXPECT_TRUE(mainWindow.editor.shareChoices.empty())
        << mainWindow.editor.shareChoices.size() << " share choice(s) never used";
}

// Runs the person's queued actions one by one until closed, read by reference, becomes true
// through one of them; if the queue runs out first, the test fails and this returns with the
// window still open.
void ScriptedPlatform::Serve(const bool& closed, const char* window)
{
    while (!closed) {
        if (person.empty()) {
            ADD_FAILURE() << "the script ends with the " << window << " still open";
            return;
        }
        // Taken off the queue before it runs, so an action can queue further actions or enter
        // Serve again without running itself twice.
        const PersonAction next = std::move(person.front());
        person.pop_front();
        next(*this);
    }
}

QStringList ScriptedPlatform::MessageTexts() const
{
    QStringList texts;
    for (const ShownMessage& message : messages)
        texts.append(message.text);
    return texts;
}

MessageAnswer ScriptedPlatform::MessageBox(const QString& title, const QString& text, MessageKind kind)
{
    // broughtToFront is true only when "brought to front" is the very last log entry before this
    // box; any entry in between makes it false.
    messages.append({title, text, kind, !log.isEmpty() && log.last() == QStringLiteral("brought to front")});
    log.append(QStringLiteral("box: ") + text);
    if (whileMessageShown)
        std::exchange(whileMessageShown, nullptr)();
    // Notices and errors use no scripted answer; only questions take one.
    return NextAnswer(answers, kind, text);
}

int ScriptedPlatform::ShowAlert(const QString& title, const QString& message, AlertIcon icon, int defaultButton,
                                const QString& button1, const QString& button2)
{
    alerts.append({title, message, icon, defaultButton, button1, button2});
    log.append(QStringLiteral("alert: ") + title);
    if (whileAlertShown)
        std::exchange(whileAlertShown, nullptr)();
    // A missing alert answer fails the test and returns button 0.
    return NextScriptedAnswer(alertAnswers, QStringLiteral("alert ") + title + QLatin1Char(' ') + message, 0);
}

SaveChangesAnswer ScriptedPlatform::AskToSaveChanges(const QString& question)
{
    saveChangesQuestions.append(question);
    log.append(QStringLiteral("question: ") + question);
    // A missing answer fails the test and counts as Cancel.
    return NextScriptedAnswer(saveChangesAnswers, QStringLiteral("question ") + question, SaveChangesAnswer::Cancel);
}

void ScriptedPlatform::BringToFront()
{
    ++bringToFrontCalls;
    log.append(QStringLiteral("brought to front"));
}

QString ScriptedPlatform::ChooseFileToOpen(const QString& title, const QString& filter)
{
    // The open dialog is recorded as a save dialog with an empty default name and uses the same
    // answer queue and log entry.
    return ChooseFileToSave(title, QString(), filter);
}

QString ScriptedPlatform::ChooseFileToSave(const QString& title, const QString& defaultName, const QString& filter)
{
    log.append(QStringLiteral("file dialog: ") + title);
    return NextFileAnswer(fileAnswers, fileDialogs, {title, defaultName, filter});
}

std::unique_ptr<WebTransfer> ScriptedPlatform::StartWebRequest(const WebRequest& request, WebResponseHandler handler)
{
    webRequests.append(request);
    // Every request is recorded, but only a loopback host gets a transfer; any other host gets
    // null.
    if (QUrl(request.url).host() != QLatin1String("127.0.0.1"))
        return nullptr;
    WebRequest shortened = request;
    // webTimeout, when set, replaces both the connect and the total timeout.
    if (webTimeout)
        shortened.connectTimeout = shortened.totalTimeout = *webTimeout;
    return StartCurlTransfer(shortened, [this, handler = std::move(handler)](const WebResponse& response) {
        // Counted before the handler runs, so the handler already sees its own request as
        // finished.
        ++finishedWebRequests;
        handler(response);
    });
}

void ScriptedPlatform::InstallLoginItem()
{
    // A failure goes unreported: the setting alone says whether the program starts at login.
    (void)tandrel::InstallLoginItem(QCoreApplication::applicationFilePath());
}

void ScriptedPlatform::RemoveLoginItem()
{
    tandrel::RemoveLoginItem();
}

// The result is dropped here as well.
void ScriptedPlatform::InstallReminderTimer(const QTime& time)
{
    (void)tandrel::InstallReminderTimer(QCoreApplication::applicationFilePath(), time);
}

void ScriptedPlatform::RemoveReminderTimer()
{
    tandrel::RemoveReminderTimer();
}

std::unique_ptr<MainWindowView> ScriptedPlatform::CreateMainWindow(MainWindowEvents& events,
                                                                   std::span<const CommandControl> commands)
{
    // A windowless test works with its own mainWindow, so a request for one fails the test.
    if (windows_ == TestWindows::Windowless) {
        ADD_FAILURE() << "a second main window: the test's own is mainWindow";
        return nullptr;
    }
    // Lets a test make main window creation fail without failing the test itself.
    if (failWindowCreation)
        return nullptr;
    auto created = std::make_unique<MainWindow>(events, commands, searchFields, *this);
    // Kept as the parent that the real windows created later receive.
    window = created.get();
    return created;
}

std::unique_ptr<ProjectManagerView> ScriptedPlatform::CreateProjectManagerWindow(ProjectManagerEvents& events)
{
    if (windows_ == TestWindows::Windowless)
        return std::make_unique<ScriptedProjectManager>(*this, events);
    return std::make_unique<ProjectManagerWindow>(window, events, searchFields, *this);
}

bool ScriptedPlatform::ActivateRunningCopy(StartRequest request)
{
    // A request is recorded only when another copy is said to run; the return value tells the
    // caller that it was handed over.
    if (anotherCopyRuns)
        activationRequests.push_back(request);
    return anotherCopyRuns;
}

namespace {

// The scripting interface as the double publishes it: the platform holds the
// events while it exists and counts the announcements, which also go out on
// the test's bus when it gave one.
class ScriptedScripting final : public ScriptingService {
public:
    ScriptedScripting(ScriptedPlatform& platform, ScriptingEvents& events)
        : platform_(platform)
    {
        // Lets the test call the scripting events directly while this object lives; the destructor
        // clears the pointer again.
        platform_.scripting = &events;
        // Published on a real bus only when the test provided scriptingBus.
        if (platform_.scriptingBus)
            onBus_ = PublishScriptingOnBus(*platform_.scriptingBus, events);
    }
    ~ScriptedScripting() override { platform_.scripting = nullptr; }
    void AnnounceTasksChanged() override
    {
        // Counted whether or not a bus copy exists.
        ++platform_.tasksChangedAnnouncements;
        if (onBus_)
            onBus_->AnnounceTasksChanged();
    }

private:
    ScriptedPlatform& platform_;
    std::unique_ptr<ScriptingService> onBus_;
};

} // namespace

std::unique_ptr<ScriptingService> ScriptedPlatform::PublishScripting(ScriptingEvents& events)
{
    // Taking the name first also sets anotherCopyRuns, so the later ActivateRunningCopy hands its
    // request over; publishing then returns null.
    anotherCopyRuns = anotherCopyRuns || anotherCopyTakesTheNameFirst;
    if (anotherCopyRuns)
        return nullptr;
    return std::make_unique<ScriptedScripting>(*this, events);
}

std::unique_ptr<MoveTaskView> ScriptedPlatform::CreateMoveTaskDialog(MoveTaskEvents& events)
{
    if (windows_ == TestWindows::Windowless)
        return std::make_unique<ScriptedMoveDialog>(*this, events);
    return std::make_unique<MoveTaskDialog>(window, events, *this);
}

std::unique_ptr<RestoreBackupView> ScriptedPlatform::CreateRestoreBackupDialog(RestoreBackupEvents& events)
{
    if (windows_ == TestWindows::Windowless)
        return std::make_unique<ScriptedRestoreDialog>(*this, events, restoreDialog, "restore dialog");
    return std::make_unique<RestoreBackupDialog>(window, events, *this);
}

std::unique_ptr<DueSummaryView> ScriptedPlatform::CreateDueSummaryWindow(DueSummaryEvents& events)
{
    if (windows_ == TestWindows::Windowless)
        return std::make_unique<ScriptedDueSummary>(*this, events, dueSummary, "due summary");
    return std::make_unique<DueSummaryWindow>(window, events, searchFields, *this);
}

std::unique_ptr<AnalyticsView> ScriptedPlatform::CreateAnalyticsWindow(AnalyticsEvents& events)
{
    if (windows_ == TestWindows::Windowless)
        return std::make_unique<ScriptedAnalytics>(*this, events);
    return std::make_unique<AnalyticsWindow>(window, events, *this);
}

std::unique_ptr<PreferencesView> ScriptedPlatform::CreatePreferencesWindow(PreferencesEvents& events)
{
    if (windows_ == TestWindows::Windowless) {
        // Fails the test and returns null.
        ADD_FAILURE() << "the preferences window has no windowless stand-in";
        return nullptr;
    }
    return std::make_unique<PreferencesWindow>(window, events, *this);
}

std::unique_ptr<TrashView> ScriptedPlatform::CreateTrashWindow(TrashEvents& events)
{
    if (windows_ == TestWindows::Windowless)
        return std::make_unique<ScriptedTrash>(*this, events);
    return std::make_unique<TrashWindow>(window, events, *this);
}

namespace {

// A record of what a progress window was given, and of its closing, with the
// real window behind it when there is one.
class RecordedProgress final : public ProgressView {
public:
    RecordedProgress(std::unique_ptr<ProgressView> window, ScriptedPlatform& platform, qsizetype index)
        : window_(std::move(window))
        , platform_(platform)
        , index_(index)
    {
    }
    ~RecordedProgress() override
    {
        // Found by index rather than by pointer, since appending to progressWindows may move its
        // entries.
        platform_.progressWindows[index_].closed = true;
        platform_.log.append(QStringLiteral("progress closed"));
    }

    void SetProgress(int permille) override
    {
        // The real window, when there is one, gets the value before it is recorded.
        if (window_)
            window_->SetProgress(permille);
        platform_.progressWindows[index_].values.append(permille);
        platform_.log.append(QStringLiteral("progress: %1").arg(permille));
        // Unlike the box and alert hooks, this one stays set and runs for every value.
        if (platform_.whileProgressShown)
            platform_.whileProgressShown(permille);
    }

private:
    const std::unique_ptr<ProgressView> window_;
    ScriptedPlatform& platform_;
    const qsizetype index_;
};

} // namespace

std::unique_ptr<ProgressView> ScriptedPlatform::ShowProgress(const QString& text, ProgressEvents* events)
{
    // The last field records whether the window was given events, that is, whether it can be
    // cancelled.
    progressWindows.append({text, {}, false, events != nullptr});
    log.append(QStringLiteral("progress shown: ") + text);
    std::unique_ptr<ProgressView> shown;
    if (windows_ == TestWindows::Widgets)
        shown = std::make_unique<ProgressWindow>(window, text, events);
    // The index of the entry just appended, which the recorder updates later.
    return std::make_unique<RecordedProgress>(std::move(shown), *this, progressWindows.size() - 1);
}

namespace {

// The busy cursor as recorded, with the real one behind it when there are windows.
class RecordedBusyCursor final : public BusyCursorView {
public:
    RecordedBusyCursor(std::unique_ptr<BusyCursorView> cursor, ScriptedPlatform& platform)
        : cursor_(std::move(cursor))
        , platform_(platform)
    {
        ++platform_.busyCursorsShown;
        // busyCursorsShown counts every cursor; busyCursorUp is a plain flag set here and cleared
        // by the destructor.
        platform_.busyCursorUp = true;
        platform_.log.append(QStringLiteral("busy cursor shown"));
    }
    ~RecordedBusyCursor() override
    {
        platform_.busyCursorUp = false;
        platform_.log.append(QStringLiteral("busy cursor gone"));
    }

private:
    const std::unique_ptr<BusyCursorView> cursor_;
    ScriptedPlatform& platform_;
};

} // namespace

std::unique_ptr<BusyCursorView> ScriptedPlatform::ShowBusyCursor()
{
    std::unique_ptr<BusyCursorView> shown;
    // A real cursor only in Widgets mode; otherwise only the record exists.
    if (windows_ == TestWindows::Widgets)
        shown = std::make_unique<BusyCursor>();
    return std::make_unique<RecordedBusyCursor>(std::move(shown), *this);
}

void ScriptedPlatform::Run(QDialog& dialog)
{
    // Shown without exec, so the script can work the dialog's widgets while this call waits for
    // nothing.
    dialog.show();
    if (dialogScripts.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
    } else {
        const std::function<void()> script = std::move(dialogScripts.front());
        dialogScripts.pop_front();
        // The script is expected to close the dialog before it returns.
        script();
    }
    // A dialog still visible fails the test and is hidden, so it does not remain on screen for
    // later tests.
    if (dialog.isVisible()) {
        ADD_FAILURE() << "dialog left open: " << dialog.windowTitle().toStdString();
        dialog.hide();
    }
}

QAction* ScriptedPlatform::Run(QMenu& menu, const QPoint&)
{
    QStringList captions;
    QAction* chosen = nullptr;
    // The answer is only looked at here and taken off the queue after the captions are recorded.
    const QString answer = menuAnswers.empty() ? QString() : menuAnswers.front();
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        captions.append(action->text());
        // The last enabled item with that caption wins; a matching but disabled item is not
        // chosen.
        if (action->text() == answer && action->isEnabled())
            chosen = action;
    }
    shownMenus.append(captions);
    if (menuAnswers.empty()) {
        ADD_FAILURE() << "unexpected menu: " << captions.join(", ").toStdString();
        return nullptr;
    }
    menuAnswers.pop_front();
    // An empty scripted answer closes the menu without a choice and without a failure; a named
    // item not found fails the test and returns null.
    EXPECT_TRUE(answer.isEmpty() || chosen) << "no item " << answer.toStdString();
    return chosen;
}

} // namespace tandrel::test
