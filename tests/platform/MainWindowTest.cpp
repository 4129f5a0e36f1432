#include "tests/support/QtPrinting.h"
#include "platform/MainWindow.h"

#include <QAction>
#include <QListView>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

struct CountingEvents : MainWindowEvents {
    int closeRequests = 0;
    int quitRequests = 0;
    void CloseRequested() override { ++closeRequests; }
    void QuitRequested() override { ++quitRequests; }
};

class MainWindowTest : public ::testing::Test {
protected:
    CountingEvents events;
    MainWindow window{events};
};

TEST_F(MainWindowTest, HasItsTitleAndAFixedContentArea)
{
    window.Activate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(window.windowTitle(), "Tandrel v1.02");
    EXPECT_EQ(window.centralWidget()->size(), QSize(880, 700));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the window cannot be resized";
    auto* list = window.findChild<QListView*>("TaskList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
}

TEST_F(MainWindowTest, ListBackgroundIsSetFromTheColour)
{
    window.SetListBackground({41, 38, 32});

    auto* list = window.findChild<QListView*>("TaskList");
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(41, 38, 32));
}

TEST_F(MainWindowTest, CloseButtonAsksTheProgramAndKeepsTheWindow)
{
    window.Activate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    window.close();

    EXPECT_EQ(events.closeRequests, 1);
    EXPECT_TRUE(window.isVisible());

    window.Close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(events.closeRequests, 1);
}

TEST_F(MainWindowTest, CtrlQQuitsWithoutAsking)
{
    window.Activate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);

    EXPECT_EQ(events.quitRequests, 1);
    EXPECT_EQ(events.closeRequests, 0);
}

} // namespace
