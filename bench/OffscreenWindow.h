#pragma once

#include "platform/MainWindowView.h"

#include <QFile>
#include <QTemporaryDir>

namespace tandrel::bench {

// The window's reports are not needed to measure what the commands do in it.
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
    void WebLinkFieldLeft() override {}
    void TagsChanged() override {}
};

// Qt's offscreen platform with one 1920x1080 screen: the windows are real, no
// display is needed, and the start-up's screen test passes.
inline void UseOffscreenScreen(const QTemporaryDir& folder)
{
    const QString configuration = folder.filePath(QStringLiteral("screen.json"));
    QFile file(configuration);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens":[{"name":"bench","x":0,"y":0,"width":1920,"height":1080,)"
                   R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.toUtf8());
}

} // namespace tandrel::bench
