#pragma once

#include "platform/interfaces/MainWindowView.h"

#include <QStringList>

namespace tandrel::test {

// Writes down every event the main window reports, one line each, so that a
// test can tell what was reported, how often and in which order.
struct RecordingEvents : MainWindowEvents {
    QStringList log;

    void CloseRequested() override { log << QStringLiteral("CloseRequested"); }
    void CommandChosen(Command command) override { log << QStringLiteral("CommandChosen %1").arg(int(command)); }
    void ProjectChosen(int index) override { log << QStringLiteral("ProjectChosen %1").arg(index); }
    void FilterSegmentChosen(int segment) override { log << QStringLiteral("FilterSegmentChosen %1").arg(segment); }
    void SearchTextChanged(const QString& text) override { log << QStringLiteral("SearchTextChanged ") + text; }
    void TagsChanged() override { log << QStringLiteral("TagsChanged"); }
};

} // namespace tandrel::test
