#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

namespace tandrel {

class Platform;

// How far work on another thread has come, and whether it is to stop.
class WorkProgress {
public:
    // changed runs on the work's thread each time the share done changes.
    explicit WorkProgress(std::function<void()> changed)
        : changed_(std::move(changed))
    {
    }

    // fraction from 0 to 1.
    void Report(double fraction)
    {
        const int permille = int(fraction * 1000);
        if (permille_.exchange(permille) != permille)
            changed_();
    }
    // -1 until the work reports.
    int Permille() const { return permille_.load(); }

    // Work that may be stopped asks this as it goes on, and once it is true
    // ends early, leaving nothing of itself behind.
    bool StopRequested() const { return stopRequested_.load(); }
    void RequestStop() { stopRequested_.store(true); }

private:
    std::function<void()> changed_;
    std::atomic<int> permille_{-1};
    std::atomic<bool> stopRequested_{false};
};

// Whether the person may stop the work from its progress window.
enum class WorkStopping { NotOffered, Offered };

inline constexpr std::chrono::milliseconds ProgressWindowDelay = std::chrono::seconds(1);

// Runs work on a thread of its own and returns once it has ended. Meanwhile
// the window keeps drawing and the program keeps answering the desktop, but
// the person's input waits until the work is done, save the clicks on the
// progress window of work that may be stopped. Work that lasts longer than
// showAfter gets a progress window with text, and, when stopping is offered,
// a "Cancel" button that requests the stop. work must not touch the platform
// or any window.
void RunWithProgress(Platform& platform, const QString& text, const std::function<void(WorkProgress&)>& work,
                     std::chrono::milliseconds showAfter = ProgressWindowDelay,
                     WorkStopping stopping = WorkStopping::NotOffered);

} // namespace tandrel
