#include "state/BackgroundWork.h"

#include "platform/Platform.h"
#include "platform/ProgressView.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <memory>
#include <thread>

namespace tandrel {

namespace {
constexpr std::chrono::milliseconds PollInterval(20);
}

void RunWithProgress(Platform& platform, const QString& text, const std::function<void(WorkProgress&)>& work,
                     std::chrono::milliseconds showAfter)
{
    WorkProgress progress;
    std::atomic<bool> done{false};
    QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
    std::thread worker([&] {
        work(progress);
        done.store(true);
        // Ends the wait below at once rather than at the next poll.
        dispatcher->wakeUp();
    });

    QElapsedTimer elapsed;
    elapsed.start();
    std::unique_ptr<ProgressView> view;
    // Wakes the wait below at least this often, so the end of the work and
    // the moment for the window are both seen.
    QTimer poll;
    poll.setInterval(PollInterval);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done.load())
            return;
        if (!view && elapsed.elapsed() >= showAfter.count())
            view = platform.ShowProgress(text);
        if (view)
            view->SetProgress(progress.Permille());
    });
    poll.start();
    // Not a nested event loop: once the program has been asked to quit, a new
    // loop would return at once, and the work still has to end before the
    // program can go on to its shutdown.
    while (!done.load())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    worker.join();
}

} // namespace tandrel
