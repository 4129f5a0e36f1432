#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

namespace tandrel {

class Platform;

// How far work on another thread has come, read by the user-interface thread.
class WorkProgress {
public:
    // fraction from 0 to 1.
    void Report(double fraction) { permille_.store(int(fraction * 1000)); }
    // -1 until the work reports.
    int Permille() const { return permille_.load(); }

private:
    std::atomic<int> permille_{-1};
};

// Runs work on a thread of its own and returns once it has ended. Meanwhile
// the window keeps drawing and the program keeps answering the desktop, but
// the person's input waits until the work is done. Work that lasts longer
// than showAfter gets a progress window with text. work must not touch the
// platform or any window.
void RunWithProgress(Platform& platform, const QString& text, const std::function<void(WorkProgress&)>& work,
                     std::chrono::milliseconds showAfter = std::chrono::seconds(1));

} // namespace tandrel
