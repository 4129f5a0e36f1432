#pragma once

#include "platform/MainWindowView.h"

#include <QStringList>

namespace tandrel::test {

// Writes down every event the main window reports, one line each, so that a
// test can tell what was reported, how often and in which order.
struct RecordingEvents : MainWindowEvents {
    QStringList log;

    void CloseRequested() override { log << QStringLiteral("CloseRequested"); }
    void QuitRequested() override { log << QStringLiteral("QuitRequested"); }
    void MenuCommandChosen(MenuCommand command) override
    {
        log << QStringLiteral("MenuCommandChosen %1").arg(int(command));
    }
    void ShortcutPressed(Shortcut shortcut) override { log << QStringLiteral("ShortcutPressed %1").arg(int(shortcut)); }
    void ButtonClicked(Button button) override { log << QStringLiteral("ButtonClicked %1").arg(int(button)); }
    void ProjectChosen(int index) override { log << QStringLiteral("ProjectChosen %1").arg(index); }
    void StatusChosen() override { log << QStringLiteral("StatusChosen"); }
    void PriorityChosen() override { log << QStringLiteral("PriorityChosen"); }
    void FilterSegmentChosen(int segment) override { log << QStringLiteral("FilterSegmentChosen %1").arg(segment); }
    void FilterValueChosen() override { log << QStringLiteral("FilterValueChosen"); }
    void SearchTextChanged(const QString& text) override { log << QStringLiteral("SearchTextChanged ") + text; }
    void TaskListSelectionChanged() override { log << QStringLiteral("TaskListSelectionChanged"); }
    void DetailsChanged() override { log << QStringLiteral("DetailsChanged"); }
    void WebLinkFieldLeft() override { log << QStringLiteral("WebLinkFieldLeft"); }
    void TagsChanged() override { log << QStringLiteral("TagsChanged"); }
};

} // namespace tandrel::test
