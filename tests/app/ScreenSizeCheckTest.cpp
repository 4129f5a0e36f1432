#include "app/ScreenSizeCheck.h"

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

TEST(ScreenUnderPointer, FindsTheScreenHoldingThePointerEdgesIncluded)
{
    const QList<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1470, 918)};
    const struct {
        QPoint pointer;
        int screen;
    } cases[] = {
        {{100, 100}, 0},  {{2000, 100}, 1},
        {{1920, 500}, 1}, // on both screens' shared edge: the last screen is tested first
        {{3390, 918}, 1}, // far corner of the second screen
        {{3391, 100}, 0}, // outside every screen: the first one
        {{-5, -5}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenUnderPointer(two, c.pointer), c.screen) << c.pointer.x() << "," << c.pointer.y();
    EXPECT_EQ(ScreenUnderPointer({}, QPoint(0, 0)), -1);
}

TEST(ScreenLargeEnough, NeedsAtLeast1470By918)
{
    EXPECT_TRUE(ScreenLargeEnough({QRect(0, 0, 1470, 918)}, QPoint(1, 1)));
    EXPECT_FALSE(ScreenLargeEnough({QRect(0, 0, 1469, 918)}, QPoint(1, 1)));
    EXPECT_FALSE(ScreenLargeEnough({QRect(0, 0, 1470, 917)}, QPoint(1, 1)));
    EXPECT_FALSE(ScreenLargeEnough({}, QPoint(1, 1)));
    // A large first screen does not help while the pointer is on a small one.
    EXPECT_FALSE(ScreenLargeEnough({QRect(0, 0, 2560, 1440), QRect(2560, 0, 1024, 768)}, QPoint(2600, 10)));
}

} // namespace
