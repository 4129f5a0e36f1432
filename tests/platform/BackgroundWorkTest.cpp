#include "tests/support/QtPrinting.h"
#include "platform/BackgroundWork.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

using namespace tandrel;

namespace {

class BackgroundWorkTest : public ::testing::Test {
protected:
    BackgroundWorkTest()
    {
        button->setObjectName(QStringLiteral("SomeButton"));
        window.setCentralWidget(button);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    }

    QMainWindow window;
    QPushButton* button = new QPushButton(QStringLiteral("Click"));
    int clicks = 0;
};

TEST_F(BackgroundWorkTest, RunsTheWorkOnAnotherThreadWhileTheProgramsEventsGoOn)
{
    QSemaphore allowedToEnd;
    std::atomic<QThread*> workThread = nullptr;
    bool timerFiredDuringWork = false;
    QTimer::singleShot(0, [&] {
        timerFiredDuringWork = true;
        allowedToEnd.release();
    });

    RunInBackground(&window, QStringLiteral("Working..."), [&] {
        workThread = QThread::currentThread();
        // Ends only once the user-interface thread has handled an event meanwhile.
        allowedToEnd.acquire();
    });

    EXPECT_NE(workThread.load(), nullptr);
    EXPECT_NE(workThread.load(), QThread::currentThread());
    EXPECT_TRUE(timerFiredDuringWork);
}

TEST_F(BackgroundWorkTest, DropsWhatAPersonDoesMeanwhileAndShowsProgressWhenItTakesLong)
{
    QSemaphore allowedToEnd;
    QString shownText;
    bool progressModal = false;
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Space);
        const bool shown = QTest::qWaitFor([&] {
            auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("BackgroundWorkProgress"));
            if (progress && progress->isVisible()) {
                shownText = progress->labelText();
                progressModal = progress->windowModality() == Qt::ApplicationModal;
                return true;
            }
            return false;
        });
        EXPECT_TRUE(shown);
        allowedToEnd.release();
    });

    RunInBackground(&window, QStringLiteral("Working..."), [&] { allowedToEnd.acquire(); }, std::chrono::milliseconds(0));

    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(shownText, "Working...");
    EXPECT_TRUE(progressModal);
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr) << "the progress window goes with the work";
    // Afterwards the window takes input again.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BackgroundWorkTest, ShortWorkShowsNoProgress)
{
    bool progressSeen = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (auto* progress = window.findChild<QProgressDialog*>(); progress && progress->isVisible())
            progressSeen = true;
    });
    probe.start(5);

    RunInBackground(&window, QStringLiteral("Working..."), [] { QThread::msleep(50); });

    EXPECT_FALSE(progressSeen);
}

} // namespace
