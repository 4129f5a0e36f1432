/*
 * Tests RunWithProgress against a ScriptedPlatform, which records each progress window it is asked
 * to show. It also calls whileProgressShown with each value shown, in thousandths. The work runs
 * on another thread, so it waits on atomic flags that the callback sets. The tests check the
 * window's text and values, whether it closes or may be cancelled, and which thread the work ran
 * on. They also check that a request to quit meanwhile still lets RunWithProgress return.
 */
#include "platform/background/BackgroundWork.h"
#include "tests/support/ScriptedPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace tandrel::test {
namespace {

using namespace std::chrono_literals;

// Waits on the working thread until seen turns true, for at most ten seconds.
bool WaitFor(const std::atomic<bool>& seen)
{
    // Returns the flag's last value, so false means it was not seen in time.
    for (int round = 0; round < 1000 && !seen.load(); ++round)
        std::this_thread::sleep_for(10ms);
    return seen.load();
}

// The "Cancel" button of the progress window that is up, if any.
QPushButton* ShownCancelButton()
{
    // Returns the first visible Cancel button among all top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* cancel = window->findChild<QPushButton*>(QStringLiteral("CancelButton"));
        if (cancel && cancel->isVisible())
            return cancel;
    }
    return nullptr;
}

TEST(BackgroundWork, LongWorkShowsAProgressWindowThatFollowsItAndClosesAtTheEnd)
{
    ScriptedPlatform platform;
    std::atomic<bool> quarterShown{false};
    std::atomic<bool> threeQuartersShown{false};
    // Reports of 0.25 and 0.75 reach the window as 250 and 750; each flag latches once its value
    // is seen.
    platform.whileProgressShown = [&](int permille) {
        quarterShown = quarterShown || permille == 250;
        threeQuartersShown = threeQuartersShown || permille == 750;
    };
    bool sawQuarter = false;
    bool sawThreeQuarters = false;
    RunWithProgress(
        platform, QStringLiteral("Copying..."),
        [&](WorkProgress& progress) {
            progress.Report(0.25);
            // The work waits until the window has shown a value before reporting the next, so both
            // values must appear while the work runs.
            sawQuarter = WaitFor(quarterShown);
            progress.Report(0.75);
            sawThreeQuarters = WaitFor(threeQuartersShown);
        },
        0ms);
    EXPECT_TRUE(sawQuarter && sawThreeQuarters);
    ASSERT_EQ(platform.progressWindows.size(), 1);
    EXPECT_EQ(platform.progressWindows[0].text, QStringLiteral("Copying..."));
    const QList<int> values = platform.progressWindows[0].values;
    EXPECT_LT(values.indexOf(250), values.indexOf(750));
    EXPECT_TRUE(platform.progressWindows[0].closed);
    // Without WorkStopping::Offered the window cannot be cancelled.
    EXPECT_FALSE(platform.progressWindows[0].cancellable);
}

TEST(BackgroundWork, WorkThatMayBeStoppedStopsWhenItsWindowIsCancelled)
{
    ScriptedPlatform platform;
    // Each time progress is shown, the visible Cancel button, if any, is clicked.
    platform.whileProgressShown = [](int) {
        if (QPushButton* cancel = ShownCancelButton())
            cancel->click();
    };
    std::atomic<bool> stopSeen{false};
    RunWithProgress(
        platform, QStringLiteral("Copying..."),
        [&](WorkProgress& progress) {
            // The work polls for the stop request for up to ten seconds.
            for (int round = 0; round < 1000 && !progress.StopRequested(); ++round)
                std::this_thread::sleep_for(10ms);
            stopSeen = progress.StopRequested();
        },
        0ms, WorkStopping::Offered);
    EXPECT_TRUE(stopSeen);
    ASSERT_EQ(platform.progressWindows.size(), 1);
    EXPECT_TRUE(platform.progressWindows[0].cancellable);
    EXPECT_TRUE(platform.progressWindows[0].closed);
}

TEST(BackgroundWork, QuickWorkRunsOnAnotherThreadWithoutAWindow)
{
    ScriptedPlatform platform;
    std::thread::id workThread;
    // With the default delay this short work ends without any window being shown.
    RunWithProgress(platform, QStringLiteral("Copying..."),
                    [&](WorkProgress&) { workThread = std::this_thread::get_id(); });
    EXPECT_NE(workThread, std::thread::id());
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_TRUE(platform.progressWindows.isEmpty());
}

TEST(BackgroundWork, AQuitRequestMeanwhileLetsTheWorkEndWhileEventsKeepComing)
{
    ScriptedPlatform platform;
    std::atomic<bool> released{false};
    bool releasedByAnEvent = false;
    bool returned = false;
    // Timers tied to context are dropped when it is destroyed, so none fires after the test.
    QObject context;
    // As in the program: the work runs from a handler of the main loop, and
    // the request to quit comes while it runs. The timer that lets the work
    // end fires only while events are still taken.
    QTimer::singleShot(0, &context, [&] {
        // Quit is requested at 30 ms and the work is released only at 150 ms, so timer events must
        // still be delivered after the quit request.
        QTimer::singleShot(30, &context, [] { QCoreApplication::exit(0); });
        QTimer::singleShot(150, &context, [&] { released = true; });
        RunWithProgress(platform, QStringLiteral("Copying..."),
                        [&](WorkProgress&) { releasedByAnEvent = WaitFor(released); });
        returned = true;
    });
    QCoreApplication::exec();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(releasedByAnEvent);
}

} // namespace
} // namespace tandrel::test
