/*
 * Checks that ProgressWindow puts up a modal QProgressDialog, found among its owner's children by
 * the object name "ProgressWindow", and that the dialog is gone once the ProgressWindow is
 * destroyed. A share of -1 gives a busy bar, and other shares are shown against a maximum of 1000.
 * Passing a ProgressEvents object adds a Cancel button whose clicks reach that object.
 */
#include "platform/desktop/ProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

// Returns null when no such dialog exists, which the first test uses to show the dialog went away
// with its scope.
QProgressDialog* ShownProgressDialog(const QMainWindow& mainWindow)
{
    return mainWindow.findChild<QProgressDialog*>(QStringLiteral("ProgressWindow"));
}

TEST(ProgressWindow, IsAModalWindowWithoutCancelThatFollowsTheShareDoneAndGoesWithItsOwner)
{
    QMainWindow mainWindow;
    mainWindow.show();
    {
        // Null events means no cancel button, as checked below.
        ProgressWindow progress(&mainWindow, QStringLiteral("Copying the task database..."), nullptr);
        QProgressDialog* dialog = ShownProgressDialog(mainWindow);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tandrel"));
        EXPECT_EQ(dialog->labelText(), QStringLiteral("Copying the task database..."));
        EXPECT_EQ(dialog->findChild<QPushButton*>(), nullptr) << "the work cannot be cancelled";

        // Not yet known: a busy bar.
        progress.SetProgress(-1);
        // In QProgressDialog a maximum of 0 draws the bar as busy rather than as a share.
        EXPECT_EQ(dialog->maximum(), 0);
        progress.SetProgress(400);
        EXPECT_EQ(dialog->maximum(), 1000);
        EXPECT_EQ(dialog->value(), 400);
        progress.SetProgress(1000);
        EXPECT_EQ(dialog->value(), 1000);
        EXPECT_TRUE(dialog->isVisible()) << "it stays up until the work is done";
    }
    // The inner braces ended the ProgressWindow's life before this check.
    EXPECT_EQ(ShownProgressDialog(mainWindow), nullptr);
}

class CountedCancels final : public ProgressEvents {
public:
    void CancelClicked() override { ++clicks; }
    int clicks = 0;
};

TEST(ProgressWindow, WorkThatCanBeStoppedGetsACancelButtonThatReportsItsClick)
{
    QMainWindow mainWindow;
    mainWindow.show();
    CountedCancels events;
    ProgressWindow progress(&mainWindow, QStringLiteral("Copying the task database..."), &events);
    QProgressDialog* dialog = ShownProgressDialog(mainWindow);
    ASSERT_NE(dialog, nullptr);
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(cancel->accessibleName(), QStringLiteral("Cancel"));
    EXPECT_FALSE(cancel->toolTip().isEmpty());
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(events.clicks, 0);

    // click() emits clicked synchronously, so the count can be checked at once.
    cancel->click();
    EXPECT_EQ(events.clicks, 1);
}

} // namespace
