#pragma once

#include "bench/FastestRun.h"
#include "platform/MainWindowView.h"

#include <QString>
#include <QStringList>

#include <functional>

// What the benchmarks on the largest database share.
namespace tandrel::bench {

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
