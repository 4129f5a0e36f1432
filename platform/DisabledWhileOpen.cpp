/*
 * Greys out a main window's content area and menu bar for as long as this object lives, and
 * enables them again when it is destroyed.
 */
#include "platform/DisabledWhileOpen.h"

#include <QMainWindow>
#include <QMenuBar>

namespace tandrel {

DisabledWhileOpen::DisabledWhileOpen(QWidget* mainWindow)
{
    auto* window = qobject_cast<QMainWindow*>(mainWindow);
    // A widget that is not a QMainWindow leaves nothing to disable or restore.
    if (!window)
        return;
    content_ = window->centralWidget();
    menus_ = window->menuBar();
    for (QWidget* part : {content_.data(), menus_.data()}) {
        if (part)
            part->setEnabled(false);
    }
}

DisabledWhileOpen::~DisabledWhileOpen()
{
    for (QWidget* part : {content_.data(), menus_.data()}) {
        if (part)
            part->setEnabled(true);
    }
}

} // namespace tandrel
