/*
 * Checks that CustomEventQueue hands each posted code to its handler only when the Qt event loop
 * takes it, and never while a handler is running. The fixture's handler records every code in
 * handled and, once, runs whileHandling, which stands for a modal window whose own loop turns
 * inside the handler. HandlerRunning marks such a span. Codes posted during the span wait, then
 * come out in posting order after the outermost span ends and the loop turns again.
 */
#include "app/CustomEvents.h"

#include <QCoreApplication>
#include <QList>

#include <gtest/gtest.h>

#include <optional>

using namespace tandrel;

namespace {

using Codes = QList<CustomEventCode>;
constexpr auto Appearance = CustomEventCode::AppearanceChanged;
constexpr auto Update = CustomEventCode::UpdateAvailable;
constexpr auto UpToDate = CustomEventCode::UpToDate;

// Turns the loop several times, so a code that is held and then released during one pass is taken
// by a later pass within the same call.
void TakeEvents()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

class CustomEventsTest : public ::testing::Test {
protected:
    Codes handled;
    std::function<void(CustomEventCode)> whileHandling;
    CustomEventQueue queue{[this](CustomEventCode code) {
        handled.append(code);
        if (whileHandling)
            std::exchange(whileHandling, nullptr)(code);
    }};
};

TEST_F(CustomEventsTest, AreHandledWhenTheEventLoopTakesThem)
{
    queue.Post(Update);
    EXPECT_EQ(handled, Codes{});

    TakeEvents();

    EXPECT_EQ(handled, Codes{Update});
}

// A modal window runs an event loop of its own inside the handler that opened it.
TEST_F(CustomEventsTest, WaitWhileAHandlerRunsItsOwnLoopAndFollowInTheirOrder)
{
    Codes handledWhileOpen;
    {
        const CustomEventQueue::HandlerRunning handler(queue);
        queue.Post(Appearance);
        queue.Post(Update);
        queue.Post(UpToDate);
        TakeEvents();
        handledWhileOpen = handled;
    }
    EXPECT_EQ(handled, Codes{}) << "the handler has returned, but the loop has not yet taken the events";

    TakeEvents();

    EXPECT_EQ(handledWhileOpen, Codes{});
    EXPECT_EQ(handled, (Codes{Appearance, Update, UpToDate}));
}

TEST_F(CustomEventsTest, OneArrivingWhileAnotherIsHandledWaitsForThatHandler)
{
    Codes handledDuringFirst;
    whileHandling = [&](CustomEventCode) {
        // The first one's alert is open: another event arrives and the alert's loop runs.
        queue.Post(Appearance);
        TakeEvents();
        handledDuringFirst = handled;
    };
    queue.Post(Update);

    TakeEvents();

    // Appearance was posted inside Update's handler, so it waits until that handler has returned.
    EXPECT_EQ(handledDuringFirst, Codes{Update});
    EXPECT_EQ(handled, (Codes{Update, Appearance}));
}

TEST_F(CustomEventsTest, NestedHandlersReleaseTheEventsOnlyWhenTheOutermostReturns)
{
    {
        const CustomEventQueue::HandlerRunning outer(queue);
        {
            const CustomEventQueue::HandlerRunning inner(queue);
            queue.Post(UpToDate);
            TakeEvents();
        }
        TakeEvents();
        EXPECT_EQ(handled, Codes{});
    }
    TakeEvents();
    EXPECT_EQ(handled, Codes{UpToDate});
}

} // namespace
