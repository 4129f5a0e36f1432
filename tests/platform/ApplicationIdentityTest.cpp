#include "tests/support/QtPrinting.h"
#include "platform/desktop/ApplicationIdentity.h"

#include <QGuiApplication>
#include <QIcon>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

// Qt appends the display name to every title it hands the window manager
// (_NET_WM_NAME) unless the title already ends in it. Without a display name
// of the program's own, Qt's display name is the application name, which
// follows any change of that name; so a display name that follows it is one
// the program never set, and the titles reach the window manager unchanged.
TEST(ApplicationIdentity, NamesTheProgramAndSetsNoDisplayNameForTitles)
{
    SetApplicationIdentity();
    EXPECT_EQ(QGuiApplication::applicationName(), "Tandrel");
    EXPECT_EQ(QGuiApplication::applicationVersion(), "1.02");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "com.kelvo.Tandrel");
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());

    QGuiApplication::setApplicationName(QStringLiteral("Another"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Another");
    QGuiApplication::setApplicationName(QStringLiteral("Tandrel"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Tandrel");
}

} // namespace
