#pragma once

#include "platform/MainWindowView.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <limits>

// What the benchmarks on the largest database share.
namespace tandrel::bench {

// The fastest of several runs. Fastest against fastest, because on a shared
// machine other work slows single runs down at random.
class FastestRun {
public:
    void Start() { start_ = Clock::now(); }
    void Stop() { seconds_ = std::min(seconds_, std::chrono::duration<double>(Clock::now() - start_).count()); }
    double Seconds() const { return seconds_; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_;
    double seconds_ = std::numeric_limits<double>::infinity();
};

// The process's peak resident memory so far.
double PeakResidentMegabytes();

// Runs the sqlite3 shell on the database with the statements, output thrown
// away; false when the shell did not run them.
bool RunSqliteShell(const QString& databasePath, const QString& statements);

// The main of a benchmark program on the largest database, in real windows
// on Qt's offscreen platform with one 1920x1080 screen: makes the database
// when it is missing and sets databasePath to it, reads it once with warmUp
// (a file the system has not cached yet would charge whichever benchmark
// reads it first with the disk), then runs the benchmarks.
int RunOnLargestDatabase(int argc, char* argv[], QString& databasePath,
                         const std::function<void(const QString&)>& warmUp);

// The main window's reports, not needed to measure how fast it fills.
class IgnoredEvents : public MainWindowEvents {
public:
    void CloseRequested() override {}
    void QuitRequested() override {}
    void MenuCommandChosen(MenuCommand) override {}
    void ShortcutPressed(Shortcut) override {}
    void ButtonClicked(Button) override {}
    void ProjectChosen(int) override {}
    void StatusChosen() override {}
    void PriorityChosen() override {}
    void FilterSegmentChosen(int) override {}
    void FilterValueChosen() override {}
    void SearchTextChanged(const QString&) override {}
    void TaskListSelectionChanged() override {}
    void DetailsChanged() override {}
    void TagsChanged() override {}
};

} // namespace tandrel::bench
