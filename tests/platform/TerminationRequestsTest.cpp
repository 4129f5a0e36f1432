/*
 * Checks that TerminationRequests turns SIGTERM, SIGINT, SIGHUP, and a Quit event sent to the
 * application, into one call of the watcher's callback. For a signal the call comes from the event
 * loop, not from inside the handler. Once the watcher goes out of scope the signal's default
 * disposition is back.
 */
#include "platform/desktop/TerminationRequests.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

using namespace tandrel;

namespace {

class TerminationRequestsTest : public ::testing::TestWithParam<int> { };

TEST_P(TerminationRequestsTest, SignalBecomesOneCallOnTheEventLoop)
{
    int calls = 0;
    {
        TerminationRequests requests;
        requests.Watch([&] { ++calls; });

        ASSERT_EQ(::raise(GetParam()), 0);
        EXPECT_EQ(calls, 0) << "nothing runs inside the signal handler";
        // qWaitFor spins the event loop for up to 5000 ms, which is where the deferred call runs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 5000));
    }
    struct sigaction restored = {};
    ::sigaction(GetParam(), nullptr, &restored);
    EXPECT_EQ(restored.sa_handler, SIG_DFL) << "the default comes back once nobody watches";
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationRequestsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(TerminationRequests, SessionQuitRequestIsTakenOverFromTheWindows)
{
    TerminationRequests requests;
    int calls = 0;
    requests.Watch([&] { ++calls; });

    QEvent quit(QEvent::Quit);
    // sendEvent returns true only when the event was taken by a handler; the callback ran within
    // that dispatch, so no wait is needed before counting.
    EXPECT_TRUE(QCoreApplication::sendEvent(QCoreApplication::instance(), &quit)) << "the event stops here";

    EXPECT_EQ(calls, 1);
}

} // namespace
