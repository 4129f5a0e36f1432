/*
 * Tests how the desktop platform decides dark appearance and reduced transparency from the
 * settings portal on the session D-Bus, with a FakePortal serving chosen values. With no portal,
 * it checks the fallback to the application palette. PortalAnnouncements subscribes to the
 * portal's SettingChanged signal by itself and gives tests an ordering point: once a later key
 * arrives, every earlier announcement has been handed to every listener. The fixture requires a
 * connected session bus. Tests that change the application palette put the original back.
 */
#include "tests/support/QtPrinting.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/PortalAppearance.h"
#include "tests/platform/FakePortalProcess.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

using namespace tandrel;
using tandrel::test::FakePortal;

namespace {

// The keys of the portal's change announcements, in the order they reach this
// process. They arrive in the order the portal sent them, so once a later one
// is here every earlier one has been handed to every listener.
class PortalAnnouncements : public QObject {
    Q_OBJECT
public:
    PortalAnnouncements()
    {
        // The slot takes a QDBusVariant, which must be a registered meta-type before D-Bus can
        // deliver the signal to it.
        qRegisterMetaType<QDBusVariant>();
        // The SLOT string must match Announced's signature exactly, or the connection fails at run
        // time.
        QDBusConnection::sessionBus().connect("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                              "org.freedesktop.portal.Settings", "SettingChanged", this,
                                              SLOT(Announced(QString, QString, QDBusVariant)));
    }

    QStringList keys;

private Q_SLOTS:
    void Announced(const QString&, const QString& key, const QDBusVariant&) { keys << key; }
};

class PortalAppearanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run the tests on a private session bus";
    }
};

// values are the "key=value" settings handed to FakePortal; dark and reduceTransparency are the
// answers the platform must give.
struct PortalCase {
    QStringList values;
    bool dark;
    bool reduceTransparency;
};

class PortalValuesTest : public PortalAppearanceTest, public ::testing::WithParamInterface<PortalCase> { };

TEST_P(PortalValuesTest, DecideDarkAndContrast)
{
    FakePortal portal(GetParam().values);
    // The platform reads the portal when it is built, so the fake must be serving first.
    ASSERT_TRUE(portal.Ready());

    DesktopPlatform platform;
    EXPECT_EQ(platform.IsDarkAppearance(), GetParam().dark);
    EXPECT_EQ(platform.ReduceTransparency(), GetParam().reduceTransparency);
}

// color-scheme 1 means dark and 0 or 2 does not; contrast 1 turns on reduced transparency;
// "read-one=0" makes the fake answer through Read only.
INSTANTIATE_TEST_SUITE_P(Portal, PortalValuesTest,
                         ::testing::Values(PortalCase{{"color-scheme=1", "contrast=1"}, true, true},
                                           PortalCase{{"color-scheme=2", "contrast=0"}, false, false},
                                           PortalCase{{"color-scheme=0", "contrast=1"}, false, true},
                                           // An older portal without ReadOne answers through Read.
                                           PortalCase{{"color-scheme=1", "contrast=1", "read-one=0"}, true, true}));

TEST_F(PortalAppearanceTest, ColourSchemeChangesAreWatchedAndContrastAloneIsNot)
{
    FakePortal portal({"color-scheme=0"});
    ASSERT_TRUE(portal.Ready());
    PortalAppearance appearance;
    int changes = 0;
    // Watched before any change is sent, so no announcement can slip past the watch.
    appearance.Watch([&] { ++changes; });
    PortalAnnouncements announced;

    // Contrast is sent first, so by the time the colour scheme's announcement arrives, the
    // contrast one has already reached the watch.
    portal.Change("contrast", 1);
    portal.Change("color-scheme", 1);

    // Both announcements handled here, and the colour scheme's by the watch too:
    // a report for the contrast would have come before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return announced.keys.size() == 2 && changes > 0; }, 5000));
    EXPECT_EQ(announced.keys, QStringList({"contrast", "color-scheme"}));
    // Exactly one change: the colour scheme counted and the contrast did not.
    EXPECT_EQ(changes, 1);
    // ColorScheme is compared with an unsigned 1, the value just sent.
    EXPECT_EQ(appearance.ColorScheme(), 1u);
}

TEST_F(PortalAppearanceTest, WithoutAPortalThePaletteDecides)
{
    PortalAppearance appearance;
    // With no portal the answers are unknown scheme and no high contrast.
    EXPECT_EQ(appearance.ColorScheme(), std::nullopt);
    EXPECT_FALSE(appearance.HighContrast());

    const QPalette original = QApplication::palette();
    QPalette dark = original;
    // A dark window colour with light text, from which the platform must infer dark appearance.
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    EXPECT_TRUE(DesktopPlatform().IsDarkAppearance());
    // Restored so later tests start from the application's own palette.
    QApplication::setPalette(original);
    EXPECT_FALSE(DesktopPlatform().IsDarkAppearance());
}

TEST_F(PortalAppearanceTest, PaletteChangesCountAsAppearanceChanges)
{
    PortalAppearance appearance;
    int changes = 0;
    appearance.Watch([&] { ++changes; });
    const QPalette original = QApplication::palette();

    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QApplication::setPalette(dark);
    // At least one, since a palette change may be reported more than once.
    EXPECT_GE(changes, 1);

    appearance.StopWatching();
    // The count is snapshot after StopWatching, so any rise would come from a watch that should
    // have ended.
    const int changesWhileWatching = changes;
    QApplication::setPalette(original);
    EXPECT_EQ(changes, changesWhileWatching);
}

} // namespace

#include "PortalAppearanceTest.moc"
