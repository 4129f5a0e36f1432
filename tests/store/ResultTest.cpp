/*
 * Tests how Result and Outcome chain. AndThen hands a held value to a step that returns a new
 * Result or Outcome, and Map converts the value. On a failure, each passes the failure on with its
 * text and code, without running the step. Counters and flags inside the lambdas show whether a
 * step ran.
 */
#include "store/Result.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tandrel;

namespace {

// A failure with a nonzero code, so the tests can check that both code and text come through
// unchanged.
const StoreError Refused{QStringLiteral("attempt to write a readonly database"), 8};

// A step that can either succeed or fail: 12 halves to 6, while 3 fails with "odd".
Result<int> Half(int value)
{
    if (value % 2 != 0)
        return StoreError{QStringLiteral("odd"), 1};
    return value / 2;
}

TEST(ResultTest, AndThenHandsTheValueOnAndPassesAFailureOnUntouched)
{
    int calls = 0;
    const auto halfAgain = [&calls](int value) {
        ++calls;
        return Half(value);
    };

    const Result<int> twice = Result<int>(12).AndThen(halfAgain);
    ASSERT_TRUE(twice);
    EXPECT_EQ(*twice, 6);

    const Result<int> failedStep = Result<int>(3).AndThen(halfAgain);
    ASSERT_FALSE(failedStep);
    EXPECT_EQ(failedStep.Error().text, "odd");
    // The step ran twice, once for 12 and once for 3, so this failure came from the step itself.
    EXPECT_EQ(calls, 2);

    const Result<int> failedBefore = Result<int>(Refused).AndThen(halfAgain);
    ASSERT_FALSE(failedBefore);
    EXPECT_EQ(failedBefore.Error().text, Refused.text);
    EXPECT_EQ(failedBefore.Error().code, Refused.code);
    EXPECT_EQ(calls, 2) << "no step runs after a failure";
}

TEST(ResultTest, AndThenMayEndInAnOutcome)
{
    Result<int> value = 4;
    // The step takes int&, so its assignment changes the value held by the original Result.
    const Outcome kept = value.AndThen([](int& held) {
        held = 5;
        return Outcome();
    });
    EXPECT_TRUE(kept);
    EXPECT_EQ(*value, 5) << "the step works on the held value itself";

    const Outcome refused = Result<int>(Refused).AndThen([](int) { return Outcome(); });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().text, Refused.text);
}

TEST(ResultTest, ATemporaryResultHandsItsValueOnWholeOrInPlace)
{
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(7);
    // Moving the Result lets the step take the unique_ptr by rvalue and move it out.
    const Result<int> read = std::move(owned).AndThen([](std::unique_ptr<int>&& held) -> Result<int> {
        const std::unique_ptr<int> taken = std::move(held);
        return *taken;
    });
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, 7);

    // A temporary Result may still hand its step an lvalue reference.
    const Result<int> inPlace
        = Result<std::unique_ptr<int>>(std::make_unique<int>(8)).AndThen([](std::unique_ptr<int>& held) -> Result<int> {
              return *held;
          });
    ASSERT_TRUE(inPlace);
    EXPECT_EQ(*inPlace, 8) << "a step that takes the value by reference uses it in place";
}

TEST(ResultTest, MapConvertsAValueAndPassesAFailureOn)
{
    const Result<QString> text = Result<int>(42).Map([](int value) { return QString::number(value); });
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "42");

    bool called = false;
    const Result<QString> none = Result<int>(Refused).Map([&called](int value) {
        called = true;
        return QString::number(value);
    });
    ASSERT_FALSE(none);
    EXPECT_EQ(none.Error().code, Refused.code);
    EXPECT_FALSE(called);
}

TEST(ResultTest, AnOutcomeGoesOnToItsNextStepOnlyAfterASuccess)
{
    // An Outcome holds no value, so its steps take no argument.
    const Result<int> made = Outcome().Map([] { return 3; });
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, 3);
    EXPECT_TRUE(Outcome().AndThen([] { return Outcome(); }));

    int calls = 0;
    const Result<int> notMade = Outcome(Refused).Map([&calls] { return ++calls; });
    const Outcome notRun = Outcome(Refused).AndThen([&calls] {
        ++calls;
        return Outcome();
    });
    ASSERT_FALSE(notMade);
    EXPECT_EQ(notMade.Error().text, Refused.text);
    ASSERT_FALSE(notRun);
    EXPECT_EQ(notRun.Error().code, Refused.code);
    EXPECT_EQ(calls, 0);
}

} // namespace
