#include "platform/background/BackgroundWork.h"

#include "platform/interfaces/Platform.h"
#include "platform/interfaces/ProgressView.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QMetaObject>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace tandrel {

namespace {

class StopOnCancel final : public ProgressEvents {
public:
    StopOnCancel(WorkProgress& progress, std::function<void()> closeWindow)
        : progress_(progress)
        , closeWindow_(std::move(closeWindow))
    {
    }
    void CancelClicked() override
    {
        progress_.RequestStop();
        closeWindow_();
    }

private:
    WorkProgress& progress_;
    std::function<void()> closeWindow_;
};

} // namespace

void RunWithProgress(Platform& platform, const QString& text, const std::function<void(WorkProgress&)>& work,
                     std::chrono::milliseconds showAfter, WorkStopping stopping)
{
    // What the work's thread has to say reaches this thread through the
    // watcher: its end, and the shares done, posted to it.
    QFutureWatcher<void> watcher;
    bool finished = false;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, [&finished] { finished = true; });
    std::unique_ptr<ProgressView> view;

    std::atomic<bool> shareOnItsWay{false};
    WorkProgress progress([&] {
        // One update at a time is on its way; it shows the latest share when it arrives.
        if (shareOnItsWay.exchange(true))
            return;
        QMetaObject::invokeMethod(
            &watcher,
            [&] {
                shareOnItsWay = false;
                if (view && !progress.StopRequested())
                    view->SetProgress(progress.Permille());
            },
            Qt::QueuedConnection);
    });
    // Once the person cancelled, the window goes and stays away while the
    // work winds down; not at once, as the click is still being handled.
    StopOnCancel stopOnCancel(progress, [&] {
        QMetaObject::invokeMethod(
            &watcher, [&view] { view.reset(); }, Qt::QueuedConnection);
    });
    QTimer::singleShot(showAfter, &watcher, [&] {
        if (finished)
            return;
        view = platform.ShowProgress(text, stopping == WorkStopping::Offered ? &stopOnCancel : nullptr);
        if (view)
            view->SetProgress(progress.Permille());
    });

    watcher.setFuture(QtConcurrent::run([&work, &progress] { work(progress); }));
    // Not a nested event loop: once the program has been asked to quit, a new
    // loop would return at once, and the work still has to end before the
    // program can go on to its shutdown.
    while (!finished) {
        // The progress window is modal: while it is up, input reaches no
        // other window, and its "Cancel" must be able to take a click. Once
        // the stop is asked for the window may go, and input waits again.
        const bool cancelTakesInput = view && stopping == WorkStopping::Offered && !progress.StopRequested();
        QCoreApplication::processEvents(cancelTakesInput
                                            ? QEventLoop::WaitForMoreEvents
                                            : QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    // The window goes before what it reports a cancel to.
    view.reset();
}

} // namespace tandrel
