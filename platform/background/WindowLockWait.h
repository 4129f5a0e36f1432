#pragma once

#include "platform/interfaces/ProgressView.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

namespace tandrel {

class Platform;

// How the window's thread spends the time a command's connection waits for
// a lock another program holds on the database (given to the connection as
// its way of waiting, TaskStore::WaitForLocksWith). Sleeping through it would
// freeze the window for up to the busy timeout, and running the command's
// writes on another thread would split every command in two; so the wait
// stays where the command runs, and the event loop runs inside it: the window
// keeps drawing and the program keeps answering the desktop, but the
// person's input stays queued, so it waits for the command rather than
// starting another inside it (what else could start one is held back by the
// command dispatch and the scripting calls meanwhile). After half a second the busy
// cursor shows, after a second also a small window saying "Waiting for
// another program…"; both go once the wait is over. After timeout the wait
// gives up, as the busy timeout would, and the command reports the refused
// write as it always has.
class WindowLockWait {
public:
    WindowLockWait(Platform& platform, std::chrono::milliseconds timeout);
    ~WindowLockWait();
    WindowLockWait(const WindowLockWait&) = delete;
    WindowLockWait& operator=(const WindowLockWait&) = delete;

    // One pause of a wait, pausesSoFar as SQLite counts them: whether to go on waiting.
    bool Pause(int pausesSoFar);

    // While the event loop turns inside a pause: what arrives now must not
    // run inside the command that waits.
    bool Pausing() const { return pausing_; }

private:
    void ShowSigns();
    void EndWait();

    Platform& platform_;
    const std::chrono::milliseconds timeout_;
    QElapsedTimer waited_;
    // SQLite does not say when it got the lock: it stops asking for pauses.
    // The wait counts as over at the next turn of the event loop that no
    // pause began before.
    QTimer waitOver_;
    std::unique_ptr<BusyCursorView> busyCursor_;
    std::unique_ptr<ProgressView> waitingWindow_;
    bool pausing_ = false;
};

} // namespace tandrel
