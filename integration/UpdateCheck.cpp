/*
 * Runs the update check. CheckForUpdate starts a web request for the site's update file, and
 * CheckFinished hands the response to ConsiderUpdateFile, which posts at most one piece of news.
 * The program's event for that news later calls one of the Show methods. newsAwaitsAlert_ is set
 * by Post and cleared only once an alert has been answered, so checks asked for in between do
 * nothing. announcedVersion_ keeps the last offered version, so the same offer is not announced
 * twice in a run.
 */
#include "integration/UpdateCheck.h"

#include "integration/UpdateFile.h"
#include "platform/interfaces/Platform.h"

namespace tandrel {

namespace {

using namespace std::chrono_literals;

// The file is a few lines; anything longer is not the maker's file.
constexpr qsizetype MaxUpdateFileSize = qsizetype{64} * 1024;
// Limits on the request: connecting may take 10 seconds and the whole transfer 30, through at most
// five redirects.
constexpr int MaxRedirects = 5;
constexpr auto ConnectTimeout = 10s;
constexpr auto TotalTimeout = 30s;

QString UpdateFileUrl(const QString& siteUrl)
{
    return siteUrl + QStringLiteral("/resources/Tandrel.udt");
}

QString DownloadUrl(const QString& siteUrl)
{
    return siteUrl + QStringLiteral("/resources/Tandrel_Universal.zip");
}

WebRequest UpdateFileRequest(const QString& siteUrl)
{
    WebRequest request;
    request.url = UpdateFileUrl(siteUrl);
    request.userAgent = "Mozilla/5.0 Gecko/41.0 Firefox/41.0";
    request.connectTimeout = ConnectTimeout;
    request.totalTimeout = TotalTimeout;
    request.maxRedirects = MaxRedirects;
    request.maxBodySize = MaxUpdateFileSize;
    return request;
}

} // namespace

UpdateCheck::UpdateCheck(Platform& platform, QString siteUrl, std::function<void(UpdateNews)> post)
    : platform_(platform)
    , siteUrl_(std::move(siteUrl))
    , post_(std::move(post))
{
}

UpdateCheck::~UpdateCheck() = default;

void UpdateCheck::CheckForUpdate(bool reportUpToDate)
{
    if (newsAwaitsAlert_)
        return;
    if (transfer_) {
        // The person who asked still hears that nothing is new.
        reportUpToDate_ = reportUpToDate_ || reportUpToDate;
        return;
    }
    reportUpToDate_ = reportUpToDate;
    transfer_ = platform_.StartWebRequest(UpdateFileRequest(siteUrl_),
                                          [this](const WebResponse& response) { CheckFinished(response); });
    // A null transfer means the request never started; the failure then takes the same path as a
    // failed response and stays silent for a quiet check.
    if (!transfer_)
        ConsiderUpdateFile({std::nullopt, QStringLiteral("The request could not be started.")});
}

void UpdateCheck::CheckFinished(const WebResponse& response)
{
    // Clearing the transfer first marks no check as running, so a later CheckForUpdate starts a
    // new request instead of only merging its reportUpToDate.
    transfer_.reset();
    ConsiderUpdateFile(response);
}

void UpdateCheck::ConsiderUpdateFile(const WebResponse& response)
{
    if (!response.body) {
        ReportFailure(response.failure);
        return;
    }
    const std::optional<UpdateFile> file = ParseUpdateFile(*response.body);
    if (!file) {
        ReportFailure(QStringLiteral("The site's answer is no update information."));
        return;
    }
    // Example: with AppVersion 2.1, an offer of 2.1, or of a version already announced in this
    // run, posts nothing new.
    if (file->offeredVersion == announcedVersion_ || file->offeredVersion == AppVersion) {
        if (reportUpToDate_)
            Post(UpdateNews::UpToDate);
        return;
    }
    // Any other version, older or newer, is announced.
    announcedVersion_ = file->offeredVersion;
    updateNotes_ = file->notes;
    Post(UpdateNews::UpdateAvailable);
}

void UpdateCheck::ReportFailure(const QString& failure)
{
    // The check at start-up stays quiet whatever happens.
    if (!reportUpToDate_)
        return;
    failure_ = failure;
    Post(UpdateNews::CheckFailed);
}

void UpdateCheck::Post(UpdateNews news)
{
    // Set before posting, so that a check asked for between now and the alert's answer returns at
    // once.
    newsAwaitsAlert_ = true;
    post_(news);
}

void UpdateCheck::ShowUpdateAvailable()
{
    platform_.BringToFront();
    platform_.PlaySound(SystemSound::Attention);
    const QString message = QStringLiteral("The latest Tandrel is ") + announcedVersion_
        + QStringLiteral("\nYou have version ") + AppVersion + QStringLiteral("\n\r") + updateNotes_
        + QStringLiteral("\n");
    const int choice = platform_.ShowAlert(QStringLiteral("A new version is available!"), message, AlertIcon::Note, 1,
                                           QStringLiteral("Download Now"), QStringLiteral("No Thanks!"));
    if (choice == 1)
        OpenUrlOrSay(platform_, DownloadUrl(siteUrl_)); // the announced version stays, so later checks find nothing new
    else if (choice == 2)
        announcedVersion_ = AppVersion; // the next check announces the offered version again
    newsAwaitsAlert_ = false;
}

void UpdateCheck::ShowUpToDate()
{
    ShowNotice(QStringLiteral("Tandrel"),
               QStringLiteral("You have the latest version ") + AppVersion + QStringLiteral("!\n"), AlertIcon::Note);
}

void UpdateCheck::ShowCheckFailed()
{
    ShowNotice(QStringLiteral("Could not check for updates"), failure_ + QStringLiteral("\n"), AlertIcon::Caution);
}

void UpdateCheck::ShowNotice(const QString& title, const QString& message, AlertIcon icon)
{
    platform_.BringToFront();
    platform_.ShowAlert(title, message, icon, 1, QStringLiteral("Ok"), QString());
    newsAwaitsAlert_ = false;
}

} // namespace tandrel
