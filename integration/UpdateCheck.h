#pragma once

#include "platform/interfaces/Platform.h"

#include <QString>

#include <functional>
#include <memory>

namespace tandrel {

class Platform;

// What a finished check reports, as one of the program's custom events.
// CheckFailed only for a check the person asked for.
enum class UpdateNews { UpdateAvailable, UpToDate, CheckFailed };

// The check for a newer version on the maker's site, and the alerts of its
// two events. The request runs off the user-interface thread. One check at a
// time: a check asked for while one runs, or while the alert of its news is
// still to come or open, starts nothing, so no two alerts contradict each other.
class UpdateCheck {
public:
    // post queues the news as the program's custom event.
    UpdateCheck(Platform& platform, QString siteUrl, std::function<void(UpdateNews)> post);
    ~UpdateCheck();
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Fetches the update-information file. A newer (or any other) version
    // posts UpdateAvailable; the same version posts UpToDate only when
    // reportUpToDate; a failed request or a file of another kind posts
    // CheckFailed when reportUpToDate, and nothing for the quiet check.
    // Asked for while a check runs, it only lets that check report UpToDate
    // when reportUpToDate; asked for while news waits for its alert, nothing.
    void CheckForUpdate(bool reportUpToDate);

    // The UpdateAvailable event: the alert that offers the download.
    void ShowUpdateAvailable();
    // The UpToDate event: the alert that says so.
    void ShowUpToDate();
    // The CheckFailed event: "Could not check for updates" and why.
    void ShowCheckFailed();

    // The version most recently announced in this run; empty at first.
    const QString& AnnouncedVersion() const { return announcedVersion_; }

private:
    void CheckFinished(const WebResponse& response);
    void ConsiderUpdateFile(const WebResponse& response);
    void ReportFailure(const QString& failure);
    // An alert with one "Ok", in front; the news it tells has then been heard.
    void ShowNotice(const QString& title, const QString& message, AlertIcon icon);
    void Post(UpdateNews news);

    Platform& platform_;
    const QString siteUrl_;
    const std::function<void(UpdateNews)> post_;
    QString announcedVersion_;
    QString updateNotes_;
    // Why the last check the person asked for failed.
    QString failure_;
    // The running check's request; null while none runs.
    std::unique_ptr<WebTransfer> transfer_;
    bool reportUpToDate_ = false;
    // From the posting of news until its alert has been answered.
    bool newsAwaitsAlert_ = false;
};

} // namespace tandrel
