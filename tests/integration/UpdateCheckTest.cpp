/*
 * Drives UpdateCheck against a local web server and a scripted platform to check what news it
 * posts and which alerts it shows. Each check is built with a callback that appends its news to a
 * list. Check() starts one run, waits until the platform counts one more finished web request, and
 * returns that list. Alerts, sounds and opened links appear only when a test calls a Show method,
 * using the button answers queued in the platform. Other tests cover the request limits,
 * overlapping calls, redirects, body size and ending a check mid-request.
 */
#include "integration/UpdateCheck.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedPlatform.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace tandrel;
using namespace std::chrono_literals;
using tandrel::test::LocalWebServer;
using tandrel::test::ScriptedPlatform;
using tandrel::test::WebAnswer;

namespace tandrel {
// Lets gtest print UpdateNews values by name in failure messages.
void PrintTo(UpdateNews news, std::ostream* out)
{
    switch (news) {
    case UpdateNews::UpdateAvailable:
        *out << "UpdateAvailable";
        return;
    case UpdateNews::UpToDate:
        *out << "UpToDate";
        return;
    case UpdateNews::CheckFailed:
        *out << "CheckFailed";
        return;
    }
}
} // namespace tandrel

namespace {

// The path the check fetches below the site address; the server's answers are keyed by it.
const QByteArray UpdateFilePath = "/resources/Tandrel.udt";

class UpdateCheckTest : public ::testing::Test {
protected:
    // A check of its own, with nothing announced yet, of the site at siteUrl.
    std::unique_ptr<UpdateCheck> NewCheck(const QString& siteUrl)
    {
        // The callback only records the news, so posting never shows anything by itself.
        return std::make_unique<UpdateCheck>(platform, siteUrl, [this](UpdateNews posted) { news.append(posted); });
    }

    void Offer(const QByteArray& body) { server.answers[UpdateFilePath] = WebAnswer::Text(body); }

    // Runs one check to its end and returns the news it posted.
    QList<UpdateNews> Check(bool reportUpToDate)
    {
        news.clear();
        const int finished = platform.finishedWebRequests;
        check->CheckForUpdate(reportUpToDate);
        // Waits on the finished-request counter rather than on the news, because a quiet run may
        // post nothing at all; the wait is bounded at 20 s.
        EXPECT_TRUE(QTest::qWaitFor([&] { return platform.finishedWebRequests > finished; }, 20000));
        return news;
    }

    LocalWebServer server;
    ScriptedPlatform platform;
    QList<UpdateNews> news;
    // Declared after server, platform and news, which NewCheck reads, so it is built from them.
    std::unique_ptr<UpdateCheck> check = NewCheck(server.BaseUrl());
};

using News = QList<UpdateNews>;
constexpr UpdateNews Available = UpdateNews::UpdateAvailable;
constexpr UpdateNews UpToDate = UpdateNews::UpToDate;
// Only a check the person asked for says that it failed.
constexpr UpdateNews Failed = UpdateNews::CheckFailed;

// The news expected for one update file in quiet mode (CheckForUpdate(false)) and in reporting
// mode (true).
struct FileCase {
    const char* name;
    QByteArray body;
    News quietNews;
    News reportingNews;
};

class UpdateFileCheck : public UpdateCheckTest, public ::testing::WithParamInterface<FileCase> { };

TEST_P(UpdateFileCheck, PostsTheNewsOfTheFileInEitherMode)
{
    Offer(GetParam().body);
    EXPECT_EQ(Check(false), GetParam().quietNews) << "quiet";

    // A fresh check for the reporting run, so nothing the quiet run announced carries over.
    check = NewCheck(server.BaseUrl());
    EXPECT_EQ(Check(true), GetParam().reportingNews) << "reporting";
    EXPECT_TRUE(platform.alerts.isEmpty()) << "the news are shown only when their events are handled";
}

// The program's own version is 1.02, and any other offered version, older ones included, counts as
// Available. That is why "1.02\r" from a CRLF file counts as different. A file that does not parse
// posts nothing when quiet and Failed when reporting. The same version posts UpToDate only when
// reporting.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateFileCheck,
    ::testing::Values(FileCase{"SameVersion", "Tandrel 1.02\nNotes\n", {}, {UpToDate}},
                      FileCase{"OlderVersion", "Tandrel 1.01\n", {Available}, {Available}},
                      FileCase{"NewerVersion", "Tandrel 1.03\n", {Available}, {Available}},
                      FileCase{"LowerCaseWord", "tandrel 1.03\n", {}, {Failed}},
                      FileCase{"LeadingSpaces", "    Tandrel 1.02\n", {}, {UpToDate}},
                      // The carriage return stays on the version, which then differs from 1.02.
                      FileCase{"CarriageReturnLineFeed", "Tandrel 1.02\r\nNotes\r\n", {Available}, {Available}},
                      FileCase{"EmptyBody", "", {}, {Failed}},
                      FileCase{"HtmlErrorPage", "<html>Not here</html>", {}, {Failed}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateCheckTest, AsksForTheUpdateFileWithTheUserAgentAndItsLimits)
{
    Offer("Tandrel 1.02\n");
    Check(true);

    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].startsWith("GET /resources/Tandrel.udt HTTP/1.1\r\n")) << server.requests[0].data();
    EXPECT_TRUE(server.requests[0].contains("\r\nUser-Agent: Mozilla/5.0 Gecko/41.0 Firefox/41.0\r\n"));
    ASSERT_EQ(platform.webRequests.size(), 1);
    const WebRequest& request = platform.webRequests[0];
    EXPECT_EQ(request.url, server.BaseUrl() + "/resources/Tandrel.udt");
    EXPECT_EQ(request.maxRedirects, 5);
    EXPECT_EQ(request.maxBodySize, 64 * 1024);
    EXPECT_EQ(request.connectTimeout, 10s);
    EXPECT_EQ(request.totalTimeout, 30s);
}

TEST_F(UpdateCheckTest, OffersTheDownloadWithTheNotesAfterASound)
{
    // Blank and space-only note lines are dropped and the rest are trimmed, as the expected
    // message shows.
    Offer("Tandrel 1.03\n\nFaster start\n   \n  New icons  \n\n");
    ASSERT_EQ(Check(false), News{Available});
    // Answer 2 picks "No Thanks!", so no link is opened.
    platform.alertAnswers = {2};

    check->ShowUpdateAvailable();

    // The message is the offered version and the own version, a "\n\r" separator, the notes each
    // ending in a newline, and one more newline.
    EXPECT_EQ(
        platform.alerts,
        (QList<test::ShownAlert>{{"A new version is available!",
                                  "The latest Tandrel is 1.03\nYou have version 1.02\n\rFaster start\nNew icons\n\n",
                                  AlertIcon::Note, 1, "Download Now", "No Thanks!"}}));
    EXPECT_EQ(platform.sounds, QList<SystemSound>{SystemSound::Attention});
    EXPECT_EQ(platform.bringToFrontCalls, 1);
}

TEST_F(UpdateCheckTest, AnnouncesAFileWithoutNotesAndOneWithCarriageReturnsAsTheyCame)
{
    // The first body has no newline and no notes, so its message ends right after the separator.
    // In the second body the "\r" stays on both the version and the note.
    const struct {
        QByteArray body;
        QString message;
    } cases[] = {
        {"Tandrel 1.03", "The latest Tandrel is 1.03\nYou have version 1.02\n\r\n"},
        {"Tandrel 1.02\r\nFixes\r\n", "The latest Tandrel is 1.02\r\nYou have version 1.02\n\rFixes\r\n\n"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.body.data());
        // Each case gets a fresh check and cleared alerts so the earlier case's announcement does
        // not interfere.
        check = NewCheck(server.BaseUrl());
        platform.alerts.clear();
        Offer(testCase.body);
        ASSERT_EQ(Check(true), News{Available});
        platform.alertAnswers = {2};
        check->ShowUpdateAvailable();
        ASSERT_EQ(platform.alerts.size(), 1);
        EXPECT_EQ(platform.alerts[0].message, testCase.message);
    }
}

TEST_F(UpdateCheckTest, AfterDownloadNowTheMenuFindsTheProgramUpToDate)
{
    Offer("Tandrel 1.03\n");
    ASSERT_EQ(Check(false), News{Available});
    // Answer 1 is "Download Now", which opens the universal zip on the same site as the update
    // file.
    platform.alertAnswers = {1};
    check->ShowUpdateAvailable();
    EXPECT_EQ(platform.openedUrls, QStringList{server.BaseUrl() + "/resources/Tandrel_Universal.zip"});

    // The server still offers 1.03, yet the reporting check answers UpToDate. After Download Now,
    // the offered version counts as the one the program has.
    ASSERT_EQ(Check(true), News{UpToDate});
    platform.alertAnswers = {1};
    check->ShowUpToDate();

    ASSERT_EQ(platform.alerts.size(), 2);
    EXPECT_EQ(platform.alerts[1],
              (test::ShownAlert{"Tandrel", "You have the latest version 1.02!\n", AlertIcon::Note, 1, "Ok", ""}));
    EXPECT_EQ(Check(false), News{}) << "the quiet check stays quiet";
}

TEST_F(UpdateCheckTest, AfterNoThanksTheNextCheckAnnouncesTheVersionAgain)
{
    Offer("Tandrel 1.03\n");
    ASSERT_EQ(Check(false), News{Available});
    platform.alertAnswers = {2};
    check->ShowUpdateAvailable();
    EXPECT_EQ(platform.openedUrls, QStringList{});
    // After "No Thanks!" AnnouncedVersion still reads 1.02. The next check finds 1.03 again, posts
    // Available and moves it to 1.03.
    EXPECT_EQ(check->AnnouncedVersion(), "1.02");

    EXPECT_EQ(Check(true), News{Available});
    EXPECT_EQ(check->AnnouncedVersion(), "1.03");
}

TEST_F(UpdateCheckTest, AskedWhileOneRunsStartsNothingNew)
{
    // The slow answer holds the first request open, so the next calls arrive while that request is
    // still running.
    server.answers[UpdateFilePath] = WebAnswer::Slow("Tandrel 1.03\n");
    check->CheckForUpdate(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == 1; }, 20000));
    // Neither call starts a request. Offer then swaps in an immediate answer for the later Check
    // while the slow one is released.
    check->CheckForUpdate(true);
    check->CheckForUpdate(false);
    Offer("Tandrel 1.03\n");
    server.FinishSlowAnswers();
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform.finishedWebRequests == 1; }, 20000));
    platform.alertAnswers = {2};
    check->ShowUpdateAvailable();

    // The check after "No Thanks!" announces the version again, as the first did.
    EXPECT_EQ(Check(true), News{Available});
    // Only one request beyond the first, so the two calls made during the first run were dropped,
    // not queued.
    EXPECT_EQ(platform.webRequests.size(), 2);
}

TEST_F(UpdateCheckTest, AskedFromTheMenuWhileTheQuietCheckRunsItReportsTheSameVersion)
{
    server.answers[UpdateFilePath] = WebAnswer::Slow("Tandrel 1.02\n");
    check->CheckForUpdate(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == 1; }, 20000));
    // The menu's call during the quiet run makes that run report. It posts UpToDate for 1.02,
    // which a quiet run alone would not, and no second request is made.
    check->CheckForUpdate(true);
    server.FinishSlowAnswers();
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform.finishedWebRequests == 1; }, 20000));

    EXPECT_EQ(news, News{UpToDate});
    EXPECT_EQ(platform.webRequests.size(), 1);
}

TEST_F(UpdateCheckTest, AskedWhileItsNewsAwaitsOrShowsItsAlertStartsNothing)
{
    Offer("Tandrel 1.03\n");
    ASSERT_EQ(Check(false), News{Available});
    // The Available news is posted but its alert is not yet shown, and a check made now starts no
    // request.
    check->CheckForUpdate(true);
    EXPECT_EQ(platform.webRequests.size(), 1) << "the alert is still to come";

    platform.alertAnswers = {2};
    // whileAlertShown runs while the alert is open, so this call arrives during the alert.
    platform.whileAlertShown = [&] { check->CheckForUpdate(true); };
    check->ShowUpdateAvailable();
    EXPECT_EQ(platform.webRequests.size(), 1) << "the alert is open";

    EXPECT_EQ(Check(true), News{Available}) << "once answered, the menu checks again";
}

struct BodySizeCase {
    const char* name;
    qsizetype size;
    bool sendLength;
    News news;
};

class UpdateFileSize : public UpdateCheckTest, public ::testing::WithParamInterface<BodySizeCase> { };

TEST_P(UpdateFileSize, ReadsAtMostSixtyFourKibibytes)
{
    // The 13-byte first line plus filler makes the body exactly size bytes; for example 65536 = 13
    // + 65523 'x'.
    QByteArray body = "Tandrel 1.03\n";
    body += QByteArray(GetParam().size - body.size(), 'x');
    server.answers[UpdateFilePath] = {WebAnswer::Kind::Body, body, GetParam().sendLength, {}};

    EXPECT_EQ(Check(true), GetParam().news);
}

// Each size is tried with sendLength on and off. 65536 bytes passes and 65537 fails either way.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateFileSize,
                         ::testing::Values(BodySizeCase{"AtTheCap", 65536, true, {Available}},
                                           BodySizeCase{"AtTheCapWithoutLength", 65536, false, {Available}},
                                           BodySizeCase{"OverTheCap", 65537, true, {Failed}},
                                           BodySizeCase{"OverTheCapWithoutLength", 65537, false, {Failed}},
                                           BodySizeCase{"FarOverTheCap", 4 * 1024 * 1024, false, {Failed}}),
                         [](const ::testing::TestParamInfo<BodySizeCase>& info) {
                             return std::string(info.param.name);
                         });

// A chain of redirects on the same server, ending in the update file.
void RedirectChain(LocalWebServer& server, int redirects)
{
    // With redirects = 2 this maps the update path to /step1 and /step1 to /step2, and /step2
    // serves the file, so the file is reached after exactly two redirects.
    QByteArray from = UpdateFilePath;
    for (int step = 1; step <= redirects; ++step) {
        const QByteArray to = "/step" + QByteArray::number(step);
        server.answers[from] = WebAnswer::RedirectTo(server.BaseUrl().toUtf8() + to);
        from = to;
    }
    server.answers[from] = WebAnswer::Text("Tandrel 1.03\n");
}

TEST_F(UpdateCheckTest, FollowsAtMostFiveRedirects)
{
    // Five redirects is the limit set on the request, so a chain of six must fail.
    RedirectChain(server, 5);
    EXPECT_EQ(Check(true), News{Available});

    check = NewCheck(server.BaseUrl());
    server.answers.clear();
    RedirectChain(server, 6);
    EXPECT_EQ(Check(true), News{Failed});
}

TEST_F(UpdateCheckTest, FollowsNoRedirectToAnotherScheme)
{
    // Would curl follow, it would connect here to fetch the file over FTP.
    LocalWebServer otherScheme;
    // The ftp address uses the second server's port, so any connection made by following the
    // redirect shows up in that server's connection count.
    server.answers[UpdateFilePath] = WebAnswer::RedirectTo(
        QStringLiteral("ftp://127.0.0.1:%1/Tandrel.udt").arg(otherScheme.serverPort()).toUtf8());

    EXPECT_EQ(Check(true), News{Failed});
    QTest::qWait(100);
    EXPECT_EQ(otherScheme.connections, 0);
}

TEST_F(UpdateCheckTest, AServerThatNeverAnswersEndsInTheTimeOut)
{
    // A short timeout lets both runs end quickly against a server that never answers.
    platform.webTimeout = 300ms;
    server.answers[UpdateFilePath] = WebAnswer::Never();

    EXPECT_EQ(Check(false), News{}) << "quietly at start";
    EXPECT_EQ(Check(true), News{Failed}) << "said when asked for";
    // Each run made its own request, but the failure is reported only in the reporting run.
    EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(UpdateCheckTest, EndingTheCheckWhileItWaitsReportsNothing)
{
    server.answers[UpdateFilePath] = WebAnswer::Never();
    check->CheckForUpdate(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == 1; }, 20000));

    // Destroying the check while its request waits ends it without finishing the request or
    // posting news. The 100 ms wait gives any late callback time to arrive.
    check.reset();
    QTest::qWait(100);

    EXPECT_EQ(platform.finishedWebRequests, 0);
    EXPECT_EQ(news, News{});
}

class UpdateCheckWithoutServer : public UpdateCheckTest {
protected:
    // The check points at a site that no server answers, so every request fails to connect.
    UpdateCheckWithoutServer() { check = NewCheck(test::UnreachableSiteUrl()); }
};

TEST_F(UpdateCheckWithoutServer, StaysQuietAtStartAndSaysWhyWhenAskedFor)
{
    EXPECT_EQ(Check(false), News{});
    EXPECT_EQ(Check(true), News{Failed});
    EXPECT_TRUE(platform.alerts.isEmpty()) << "the news are shown only when their events are handled";

    // One answer for the failure alert's single Ok button.
    platform.alertAnswers.push_back(1);
    check->ShowCheckFailed();
    ASSERT_EQ(platform.alerts.size(), 1);
    EXPECT_EQ(platform.alerts[0].title, "Could not check for updates");
    // The message is the reason the request failed, followed by a newline.
    EXPECT_EQ(platform.alerts[0].message, "Couldn't connect to server.\n");
    EXPECT_EQ(platform.alerts[0].button1, "Ok");
}

} // namespace
