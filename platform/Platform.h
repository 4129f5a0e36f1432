#pragma once

#include "platform/AnalyticsView.h"
#include "platform/CommandControl.h"
#include "platform/DueSummaryView.h"
#include "platform/MainWindowView.h"
#include "platform/MoveTaskView.h"
#include "platform/PreferencesView.h"
#include "platform/ProgressView.h"
#include "platform/ProjectManagerView.h"
#include "platform/ScriptingService.h"
#include "platform/StartRequest.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace tandrel {

enum class MessageKind { Notice, Error, Question };

// The title of every box of kind Error.
inline const QString ErrorTitle = QStringLiteral("Error!");

// None answers a Notice or Error box, and a box dismissed without an answer
// (the program quitting while it is open); callers treat it like No.
enum class MessageAnswer { None, Yes, No };

enum class AlertIcon { Application, Caution, Note, Stop };

// Cancel also answers a question dismissed without a choice.
enum class SaveChangesAnswer { Cancel, Save, Discard };

// The two short sounds the program plays: 11 after a save, 22 for attention.
enum class SystemSound { Saved = 11, Attention = 22 };

// The number the launcher shows on the program's icon: a count, or a share
// done between 0 and 1. The same text is shown in the main window.
struct LauncherBadge {
    QString text;
    std::optional<qint64> count;
    std::optional<double> progress;
    friend bool operator==(const LauncherBadge&, const LauncherBadge&) = default;
};

// A GET of one web address into memory. Redirects are followed only to the
// scheme of the address asked for (http or https, nothing else), and
// certificates are always checked.
struct WebRequest {
    QString url;
    QByteArray userAgent;
    std::chrono::milliseconds connectTimeout{0};
    // The whole request, redirects and body included.
    std::chrono::milliseconds totalTimeout{0};
    int maxRedirects = 0;
    // A body longer than this fails the request.
    qsizetype maxBodySize = 0;
};

// The body, whatever the status of the answer; nothing when the request
// failed or the answer had no body, and then why, in the transfer's words.
struct WebResponse {
    std::optional<QByteArray> body;
    QString failure;
};

using WebResponseHandler = std::function<void(const WebResponse&)>;

// A request under way off the user-interface thread. Destroying it ends the
// request; its handler is never called after that.
class WebTransfer {
public:
    virtual ~WebTransfer() = default;
};

// Everything that shows a person something or reaches outside the process.
// The desktop implementation talks to Qt Widgets and the session; tests put a
// scripted one in its place that answers alerts and records what was shown.
class Platform {
public:
    virtual ~Platform() = default;

    // A modal alert: the title as its bold first line, the text as its body.
    // Notice and Error have one OK button; Question has Yes, then No. The
    // window that had the keyboard focus before gets it back afterwards.
    virtual MessageAnswer MessageBox(const QString& title, const QString& text, MessageKind kind) = 0;

    // A modal alert with one or two buttons of the caller's captions. Button 2,
    // when its caption is not empty, stands at the trailing edge; the default
    // button is the one Return activates, and Escape chooses the trailing one,
    // so that is where a caller puts the button that only closes. Returns the
    // number of the button chosen, or 0 when the alert was dismissed without
    // a choice (the program quitting while it is open).
    virtual int ShowAlert(const QString& title, const QString& message, AlertIcon icon, int defaultButton,
                          const QString& button1, const QString& button2) = 0;

    // Asks before edits not yet saved are left: the question as the bold
    // line, then Save (the default), Discard and Cancel (Escape).
    virtual SaveChangesAnswer AskToSaveChanges(const QString& question) = 0;

    virtual void BringToFront() = 0;

    // The full frame of every screen, in global coordinates, and the pointer.
    virtual QList<QRect> ScreenFrames() const = 0;
    virtual QPoint PointerPosition() const = 0;

    virtual bool IsDarkAppearance() const = 0;
    virtual bool ReduceTransparency() const = 0;
    // Calls changed whenever the desktop's light or dark appearance changes.
    virtual void WatchAppearance(std::function<void()> changed) = 0;
    virtual void StopWatchingAppearance() = 0;

    // Calls quit when the system asks the program to end (SIGTERM, SIGINT,
    // SIGHUP, the session ending), so that the program leaves through Quit.
    virtual void WatchTerminationRequests(std::function<void()> quit) = 0;

    virtual void PlaySound(SystemSound sound) = 0;

    // Hands a web address to the person's browser (or mail program, for
    // mailto:); false when the desktop has none to take it.
    [[nodiscard]] virtual bool OpenUrl(const QString& url) = 0;
    // Hands a local file to the desktop's application for its type, without
    // writing its name anywhere; false where the desktop has no opener.
    [[nodiscard]] virtual bool OpenFile(const QString& path) = 0;

    virtual void CopyToClipboard(const QString& text) = 0;

    // The file dialogs. filter alternates labels and patterns:
    // "CSV Files|*.csv|All Files|*.*", the first pair chosen at first.
    // Empty text when the person cancels.
    virtual QString ChooseFileToOpen(const QString& title, const QString& filter) = 0;
    virtual QString ChooseFileToSave(const QString& title, const QString& defaultName, const QString& filter) = 0;

    virtual void PublishLauncherBadge(const LauncherBadge& badge) = 0;

    // Starts request off the user-interface thread; handler is called on that
    // thread once it has ended. Nothing, and no call, when it cannot start.
    virtual std::unique_ptr<WebTransfer> StartWebRequest(const WebRequest& request, WebResponseHandler handler) = 0;

    // The entry that starts the program at login, written or deleted. Neither
    // reports a failure; removing a missing entry does nothing.
    virtual void InstallLoginItem() = 0;
    virtual void RemoveLoginItem() = 0;

    // Nothing when the window cannot be created. Its menus, shortcuts and
    // shortcut help show commands; each control is kept as the window's own.
    virtual std::unique_ptr<MainWindowView> CreateMainWindow(MainWindowEvents& events,
                                                             std::span<const CommandControl> commands) = 0;

    // The modal windows over the main window. Each reports to events for as long as it exists.
    virtual std::unique_ptr<ProjectManagerView> CreateProjectManagerWindow(ProjectManagerEvents& events) = 0;
    virtual std::unique_ptr<MoveTaskView> CreateMoveTaskDialog(MoveTaskEvents& events) = 0;
    virtual std::unique_ptr<DueSummaryView> CreateDueSummaryWindow(DueSummaryEvents& events) = 0;
    virtual std::unique_ptr<AnalyticsView> CreateAnalyticsWindow(AnalyticsEvents& events) = 0;
    virtual std::unique_ptr<PreferencesView> CreatePreferencesWindow(PreferencesEvents& events) = 0;

    // When a copy of the program already runs, asks it to show its window
    // and carry out request, and returns true; false when none runs.
    virtual bool ActivateRunningCopy(StartRequest request) = 0;
    // Publishes the scripting interface; it reports to events for as long as
    // the returned object exists. Nothing when it cannot be published: no
    // session bus, or another copy of the program holds its name.
    virtual std::unique_ptr<ScriptingService> PublishScripting(ScriptingEvents& events) = 0;
    // A progress window over the main window, saying text, until it is
    // destroyed. With events it has a "Cancel" button that reports to them;
    // without, the work cannot be stopped.
    virtual std::unique_ptr<ProgressView> ShowProgress(const QString& text, ProgressEvents* events) = 0;

    // Tears down every search field made so far, the main window's and those
    // of other windows; part of the shutdown.
    virtual void RemoveSearchFields() = 0;
};

// A box that may come up while the program is behind other windows: the
// program comes to the front first.
inline MessageAnswer MessageBoxInFront(Platform& platform, const QString& title, const QString& text, MessageKind kind)
{
    platform.BringToFront();
    return platform.MessageBox(title, text, kind);
}

// A failure the person is told of: an Error box titled "Error!", in front.
inline void ShowError(Platform& platform, const QString& text)
{
    MessageBoxInFront(platform, ErrorTitle, text, MessageKind::Error);
}

// Opens url, or tells the person that no program on this desktop could.
inline void OpenUrlOrSay(Platform& platform, const QString& url)
{
    if (!platform.OpenUrl(url))
        ShowError(platform, QStringLiteral("No program could be found to open:\n") + url + QStringLiteral("\n"));
}

} // namespace tandrel
