#include "platform/BackgroundWork.h"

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

class StopOnCancel final : public ProgressEvents {
public:
    explicit StopOnCancel(WorkProgress& progress)
        : progress_(progress)
    {
    }
    void CancelClicked() override { progress_.RequestStop(); }

private:
    WorkProgress& progress_;
};

} // namespace

void RunWithProgress(Platform& platform, const QString& text, const std::function<void(WorkProgress&)>& work,
                     std::chrono::milliseconds showAfter, WorkStopping stopping)
{
    WorkProgress progress;
    StopOnCancel stopOnCancel(progress);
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
        // Once the person cancelled, the window goes and stays away while the work winds down.
        if (progress.StopRequested()) {
            view.reset();
            return;
        }
        if (!view && elapsed.elapsed() >= showAfter.count())
            view = platform.ShowProgress(text, stopping == WorkStopping::Offered ? &stopOnCancel : nullptr);
        if (view)
            view->SetProgress(progress.Permille());
    });
    poll.start();
    // Not a nested event loop: once the program has been asked to quit, a new
    // loop would return at once, and the work still has to end before the
    // program can go on to its shutdown.
    while (!done.load()) {
        // The progress window is modal: while it is up, input reaches no
        // other window, and its "Cancel" must be able to take a click. Once
        // the stop is asked for the window may go, and input waits again.
        const bool cancelTakesInput = view && stopping == WorkStopping::Offered && !progress.StopRequested();
        QCoreApplication::processEvents(cancelTakesInput ? QEventLoop::WaitForMoreEvents
                                                         : QEventLoop::ExcludeUserInputEvents |
                                                               QEventLoop::WaitForMoreEvents);
    }
    worker.join();
}

} // namespace tandrel
