#include "platform/PortalAppearance.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

TEST(PortalAppearance, PaletteChangesCountAsAppearanceChanges)
{
    PortalAppearance appearance;
    int changes = 0;
    appearance.Watch([&] { ++changes; });
    const QPalette original = QApplication::palette();

    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    EXPECT_GE(changes, 1);

    appearance.StopWatching();
    const int changesWhileWatching = changes;
    QApplication::setPalette(original);
    EXPECT_EQ(changes, changesWhileWatching);
}

TEST(PortalAppearance, WithoutAPortalThereIsNoColourScheme)
{
    // The test bus runs no desktop portal.
    PortalAppearance appearance;
    EXPECT_EQ(appearance.ColorScheme(), std::nullopt);
    EXPECT_FALSE(appearance.HighContrast());
}

} // namespace
