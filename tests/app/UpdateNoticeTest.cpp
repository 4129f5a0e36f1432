/*
 * Tests the update check the program makes at start and on request from the menu, against a local
 * web server or a local address where nothing listens. The site is chosen through an environment
 * variable set before the program starts and removed after the test. Expectations read the
 * scripted platform's record of alerts, web requests, finished requests and opened addresses;
 * alert answers are queued ahead as button numbers, 1 for the first button and 2 for the second.
 * Waits of up to 20 seconds let the background requests finish inside the program's event loop.
 */
#include "tests/app/ProgramFixture.h"
#include "tests/support/LocalWebServer.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The maker's site served by the test, for the program about to start.
class ServedSite {
protected:
    // Set in the constructor, before the program reads it on start.
    ServedSite() { qputenv("TANDREL_SITE_URL", server.BaseUrl().toUtf8()); }
    ~ServedSite() { qunsetenv("TANDREL_SITE_URL"); }

    LocalWebServer server;
};

// The maker's site at a local address where nothing listens.
class UnreachableSite {
protected:
    // Nothing listens at this address, so each request fails to connect.
    UnreachableSite() { qputenv("TANDREL_SITE_URL", UnreachableSiteUrl().toUtf8()); }
    ~UnreachableSite() { qunsetenv("TANDREL_SITE_URL"); }
};

// Base classes are constructed in declaration order, so the site's variable is set before
// ProgramFixture is built and removed only after it is destroyed.
class UpdateNoticeTest : public ServedSite, public ProgramFixture { };
class NoUpdateServerTest : public UnreachableSite, public ProgramFixture { };

TEST_F(UpdateNoticeTest, TheQuietCheckAtStartAnnouncesANewVersionOnceTheWindowRuns)
{
    // The served file names a newer version and a line of notes.
    server.answers["/resources/Tandrel.udt"] = WebAnswer::Text("Tandrel 1.03\nFaster\n");
    // Answers the notice with its first button, Download Now, which opens the download address
    // checked below.
    platform.alertAnswers = {1};
    bool windowShownFirst = false;

    RunProgram([&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !platform.alerts.isEmpty(); }, 20000));
        // The window must already be showing when the alert appears.
        windowShownFirst = platform.window && platform.window->isVisible();
    });

    ASSERT_EQ(platform.alerts.size(), 1);
    EXPECT_EQ(platform.alerts[0].title, "A new version is available!");
    EXPECT_EQ(platform.alerts[0].message, "The latest Tandrel is 1.03\nYou have version 1.02\n\rFaster\n\n");
    EXPECT_TRUE(windowShownFirst);
    EXPECT_EQ(platform.openedUrls, QStringList{server.BaseUrl() + "/resources/Tandrel_Universal.zip"});
}

TEST_F(UpdateNoticeTest, TheQuietCheckAtStartSaysNothingOfTheSameVersion)
{
    server.answers["/resources/Tandrel.udt"] = WebAnswer::Text("Tandrel 1.02\n");

    RunProgram([&] {
        // Waits for the one request to end, then settles so a late alert would still be recorded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform.finishedWebRequests == 1; }, 20000));
        Settle();
    });

    // Same version: exactly one request and nothing shown.
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(platform.alerts.isEmpty());
}

TEST_F(NoUpdateServerTest, TheQuietCheckAtStartShowsNothing)
{
    RunProgram([&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform.finishedWebRequests == 1; }, 20000));
        Settle();
    });

    // A failed check at start shows neither an alert nor a message.
    EXPECT_EQ(platform.webRequests.size(), 1);
    EXPECT_TRUE(platform.alerts.isEmpty());
    EXPECT_TRUE(platform.messages.isEmpty());
}

// What "Check for Updates" shows after the person answered the notice at start.
struct MenuAfterNotice {
    const char* name;
    int answer;
    ShownAlert menuAlert;
    QStringList downloadsOpened;
};

class MenuAfterNoticeTest : public UpdateNoticeTest, public ::testing::WithParamInterface<MenuAfterNotice> { };

TEST_P(MenuAfterNoticeTest, ShowsWhatTheAnswerLeft)
{
    server.answers["/resources/Tandrel.udt"] = WebAnswer::Text("Tandrel 1.03\n");
    // The parameter answers the notice at start; the 1 answers the alert the menu's check brings.
    platform.alertAnswers = {GetParam().answer, 1};

    RunProgram([&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform.alerts.size() == 1; }, 20000));
        // The menu action these tests use to ask for a check themselves.
        Find<QAction>("MenuCommand210")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform.alerts.size() == 2; }, 20000));
    });

    ASSERT_EQ(platform.alerts.size(), 2);
    EXPECT_EQ(platform.alerts[1], GetParam().menuAlert);
    QStringList downloads;
    for (const QString& path : GetParam().downloadsOpened)
        downloads << server.BaseUrl() + path;
    EXPECT_EQ(platform.openedUrls, downloads);
}

// After Download Now the menu's check reports the version in use as current although the site
// still offers 1.03, and its Ok opens nothing; after No Thanks the offer comes back, and answering
// it with Download Now opens the address. Either way exactly one download opens.
INSTANTIATE_TEST_SUITE_P(
    Answers, MenuAfterNoticeTest,
    ::testing::Values(MenuAfterNotice{"DownloadNowThenUpToDate",
                                      1,
                                      {"Tandrel", "You have the latest version 1.02!\n", AlertIcon::Note, 1, "Ok", ""},
                                      {"/resources/Tandrel_Universal.zip"}},
                      MenuAfterNotice{"NoThanksThenAnnouncedAgain",
                                      2,
                                      {"A new version is available!",
                                       "The latest Tandrel is 1.03\nYou have version 1.02\n\r\n", AlertIcon::Note, 1,
                                       "Download Now", "No Thanks!"},
                                      {"/resources/Tandrel_Universal.zip"}}),
    [](const ::testing::TestParamInfo<MenuAfterNotice>& info) { return std::string(info.param.name); });

TEST_F(UpdateNoticeTest, ChecksAskedForWhileOneWaitsForASlowServerAgreeWithIt)
{
    // The slow answer keeps the check at start waiting while the menu is used.
    server.answers["/resources/Tandrel.udt"] = WebAnswer::Slow("Tandrel 1.03\n");
    platform.alertAnswers = {2, 2};

    RunProgram([&] {
        // The quiet check at start waits for the server, and the person asks three times meanwhile.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests.size() == 1; }, 20000));
        for (int asked = 0; asked < 3; ++asked)
            Find<QAction>("MenuCommand210")->trigger();
        // The waiting check is answered with the newer version once the slow replies are released.
        server.answers["/resources/Tandrel.udt"] = WebAnswer::Text("Tandrel 1.03\n");
        server.FinishSlowAnswers();
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform.alerts.size() == 1; }, 20000));
        // A fresh request after the first alert, which the second alert answers.
        Find<QAction>("MenuCommand210")->trigger();
        // Once every check asked for has ended.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return platform.alerts.size() >= 2 && platform.webRequests.size() == platform.finishedWebRequests; },
            20000));
    });

    // The three menu requests made during the wait start no request of their own.
    EXPECT_EQ(platform.webRequests.size(), 2) << "the check at start and the one after its alert";
    ASSERT_EQ(platform.alerts.size(), 2);
    EXPECT_EQ(platform.alerts[0].title, "A new version is available!");
    EXPECT_EQ(platform.alerts[1].title, "A new version is available!") << "after \"No Thanks!\" the offer comes again";
}

TEST_F(NoUpdateServerTest, TheCheckAtStartStaysQuietAndTheMenuSaysWhyItFailed)
{
    platform.alertAnswers.push_back(1);
    RunProgram([&] {
        // Asked for while the check at start still runs, the menu would start nothing of its own.
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform.finishedWebRequests == 1; }, 20000));
        Find<QAction>("MenuCommand210")->trigger();
        // The menu's own check fails too, and its alert carries the reason.
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform.finishedWebRequests == 2; }, 20000));
        Settle();
    });

    EXPECT_EQ(platform.webRequests.size(), 2);
    ASSERT_EQ(platform.alerts.size(), 1) << "one alert, for the check the person asked for";
    EXPECT_EQ(platform.alerts[0].title, "Could not check for updates");
    EXPECT_EQ(platform.alerts[0].message, "Couldn't connect to server.\n");
}

// A start whose window cannot be built has still made its check, and Run returns 0.
TEST_F(ProgramFixture, TheCheckAtStartAsksTheMakersSiteBeforeTheWindowExists)
{
    // A start that ends where the window would be built has asked already.
    platform.failWindowCreation = true;

    EXPECT_EQ(application.Run(), 0);

    ASSERT_EQ(platform.webRequests.size(), 1);
    EXPECT_EQ(platform.webRequests[0].url, "https://www.kelvo.com/resources/Tandrel.udt");
    EXPECT_EQ(platform.webRequests[0].userAgent, "Mozilla/5.0 Gecko/41.0 Firefox/41.0");
}

} // namespace
