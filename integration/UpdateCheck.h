#pragma once

#include "platform/Platform.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>

namespace tandrel {

class Platform;

// What a finished check reports, as one of the program's two custom events.
enum class UpdateNews { UpdateAvailable, UpToDate };

// The check for a newer version on the maker's site, and the alerts of its
// two events. The request runs off the user-interface thread; checks asked
// for while one runs follow it in turn, so their effects keep their order.
class UpdateCheck {
public:
    // post queues the news as the program's custom event.
    UpdateCheck(Platform& platform, QString siteUrl, std::function<void(UpdateNews)> post);
    ~UpdateCheck();
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Fetches the update-information file. A newer (or any other) version
    // posts UpdateAvailable; the same version posts UpToDate only when
    // reportUpToDate; a failed request or a file of another kind posts nothing.
    void CheckForUpdate(bool reportUpToDate);

    // The UpdateAvailable event: the alert that offers the download.
    void ShowUpdateAvailable();
    // The UpToDate event: the alert that says so.
    void ShowUpToDate();

    // The version most recently announced in this run; empty at first.
    const QString& AnnouncedVersion() const { return announcedVersion_; }

private:
    void StartNextCheck();
    void CheckFinished(const WebResponse& response);
    void ConsiderUpdateFile(const WebResponse& response, bool reportUpToDate);

    Platform& platform_;
    const QString siteUrl_;
    const std::function<void(UpdateNews)> post_;
    QString announcedVersion_;
    QString updateNotes_;
    // The reportUpToDate of each check asked for and not finished; the first one runs.
    std::deque<bool> checks_;
    std::unique_ptr<WebTransfer> transfer_;
};

} // namespace tandrel
