/*
 * Checks how the window takes its appearance. ContrastRatio is compared against known values. A
 * fake portal's color-scheme setting, read by DesktopPlatform, decides whether the application
 * palette turns dark or light, whatever Fusion palette the theme installed. Every text role and
 * both task-list rows must then reach ReadableContrast. The last test changes the portal's setting
 * while it is watched and expects the theme's own palette back, reported once.
 */
#include "app/CommandTable.h"
#include "platform/desktop/AppearancePalette.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/MainWindow.h"
#include "platform/desktop/SearchFields.h"
#include "tests/platform/FakePortalProcess.h"
#include "tests/platform/PersonAtTheDialog.h"
#include "tests/platform/RecordingEvents.h"
#include "tests/support/QtPrinting.h"

#include <QApplication>
#include <QBrush>
#include <QListView>

#include <gtest/gtest.h>

#include <utility>

using namespace tandrel;
using tandrel::test::FakePortal;

namespace {

TEST(ContrastRatioTest, MeasuresAsTheAccessibilityGuidelinesDo)
{
    // Black on white gives the largest ratio, 21:1, and a colour on itself gives 1:1; the two
    // greys below fall either side of 4.5:1.
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 0.01);
    // The grey finished rows always had does not read on white.
    EXPECT_NEAR(ContrastRatio(QColor(128, 128, 128), Qt::white), 3.95, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
}

// name becomes the test's name, colorScheme is the portal's setting, darkTheme picks the Fusion
// palette installed first, and dark is the expected outcome.
struct AppearanceCase {
    const char* name;
    const char* colorScheme;
    bool darkTheme;
    bool dark;
};

class WindowAppearanceTest : public ::testing::TestWithParam<AppearanceCase> {
protected:
    void SetUp() override { QApplication::setPalette(FusionPalette(GetParam().darkTheme)); }
    void TearDown() override { QApplication::setPalette(original_); }

private:
    // Captured when the fixture is built, before SetUp replaces the palette, so TearDown can put
    // it back.
    const QPalette original_ = QApplication::palette();
};

// Each text of the window against the background it is drawn on.
void ExpectReadable(const QPalette& palette, const char* where)
{
    // Each text role paired with the background role it is drawn on.
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[]
        = {{QPalette::WindowText, QPalette::Window},
           {QPalette::Text, QPalette::Base},
           {QPalette::ButtonText, QPalette::Button},
           {QPalette::ToolTipText, QPalette::ToolTipBase}};
    for (const auto& [text, background] : pairs) {
        EXPECT_GE(ContrastRatio(palette.color(text), palette.color(background)), ReadableContrast)
            << where << ": role " << int(text) << " on " << int(background);
    }
}

// The platform theme draws one appearance, the portal asks for one (or none):
// the whole window follows what the portal asks, and every text reads, the
// grey of finished tasks on the list's own background included.
TEST_P(WindowAppearanceTest, TheWholeWindowFollowsAndEveryTextReads)
{
    FakePortal portal({QString::fromLatin1(GetParam().colorScheme)});
    ASSERT_TRUE(portal.Ready());
    DesktopPlatform platform;
    platform.WatchAppearance([] {});

    EXPECT_EQ(platform.IsDarkAppearance(), GetParam().dark);
    // Holds even when the Fusion palette installed in SetUp was the other appearance.
    EXPECT_EQ(IsDarkPalette(QApplication::palette()), GetParam().dark) << "the window keeps the other appearance";
    ExpectReadable(QApplication::palette(), "window");

    test::RecordingEvents events;
    SearchFields searchFields;
    test::PersonAtTheDialog person;
    MainWindow window{events, CommandControls(), searchFields, person};
    // The second row is the finished one, whose text colour is the one most at risk on the list's
    // background.
    window.TaskList().SetTaskRows({{QStringLiteral("Open task"), false}, {QStringLiteral("Finished task"), true}});
    // The list's own colours for this appearance, with and without reduced transparency.
    const QList<Rgb> backgrounds
        = GetParam().dark ? QList<Rgb>{{41, 38, 32}, {30, 30, 30}} : QList<Rgb>{{255, 255, 255}};
    const auto* list = window.findChild<QListView*>(QStringLiteral("TaskList"));
    ASSERT_NE(list, nullptr);
    for (const Rgb& colour : backgrounds) {
        window.SetListBackground(colour);
        const QColor background = list->palette().color(QPalette::Base);
        EXPECT_EQ(background, QColor(colour.red, colour.green, colour.blue)) << "the list keeps its own colour";
        for (int row = 0; row < 2; ++row) {
            const QVariant foreground = list->model()->index(row, 0).data(Qt::ForegroundRole);
            const QColor text
                = foreground.isValid() ? foreground.value<QBrush>().color() : list->palette().color(QPalette::Text);
            EXPECT_GE(ContrastRatio(text, background), ReadableContrast)
                << "row " << row << " on " << background.name().toStdString();
        }
    }
    // Stopped before the platform and the portal go out of scope at the end of the test.
    platform.StopWatchingAppearance();
}

// color-scheme 1 always means dark and 2 always light; with 0 the theme decides, so only
// NoPreferenceDarkTheme expects dark.
INSTANTIATE_TEST_SUITE_P(PortalAndTheme, WindowAppearanceTest,
                         ::testing::Values(AppearanceCase{"DarkPortalLightTheme", "color-scheme=1", false, true},
                                           AppearanceCase{"DarkPortalDarkTheme", "color-scheme=1", true, true},
                                           AppearanceCase{"LightPortalLightTheme", "color-scheme=2", false, false},
                                           AppearanceCase{"LightPortalDarkTheme", "color-scheme=2", true, false},
                                           AppearanceCase{"NoPreferenceLightTheme", "color-scheme=0", false, false},
                                           AppearanceCase{"NoPreferenceDarkTheme", "color-scheme=0", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the portal and the theme agree again, the theme's own palette comes back.
TEST(WindowAppearanceChangeTest, TheThemeComesBackWhenThePortalAgreesWithIt)
{
    const QPalette original = QApplication::palette();
    QPalette theme = FusionPalette(false);
    // A highlight no built palette would have, so the palette that comes back can be told to be
    // the theme's own and not a freshly built light one.
    theme.setColor(QPalette::Highlight, QColor(200, 0, 90));
    QApplication::setPalette(theme);
    FakePortal portal({QStringLiteral("color-scheme=1")});
    ASSERT_TRUE(portal.Ready());
    DesktopPlatform platform;
    int changes = 0;
    platform.WatchAppearance([&] { ++changes; });
    ASSERT_TRUE(IsDarkPalette(QApplication::palette()));

    // 2 asks for light, which agrees with the light theme, so the dark palette made for the portal
    // must give way.
    portal.Change("color-scheme", 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !IsDarkPalette(QApplication::palette()); }, 5000));
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), QColor(200, 0, 90));
    EXPECT_EQ(changes, 1) << "one change of appearance, reported once";
    platform.StopWatchingAppearance();
    QApplication::setPalette(original);
}

} // namespace
