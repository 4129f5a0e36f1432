/*
 * Disables the central widget and menu bar of a QMainWindow for this object's lifetime, then
 * re-enables them and returns focus to the widget that had it. QPointer fields become null if a
 * widget is deleted meanwhile.
 */
#include "platform/desktop/DisabledWhileOpen.h"

#include <QMainWindow>
#include <QMenuBar>

namespace tandrel {

DisabledWhileOpen::DisabledWhileOpen(QWidget* mainWindow)
{
    auto* window = qobject_cast<QMainWindow*>(mainWindow);
    // Any widget other than a QMainWindow is left alone, and the destructor then finds only null
    // pointers.
    if (!window)
        return;
    content_ = window->centralWidget();
    menus_ = window->menuBar();
    // Disabling takes the keyboard away from the control that has it.
    focused_ = window->focusWidget();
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
    if (focused_)
        focused_->setFocus(Qt::OtherFocusReason);
}

} // namespace tandrel
