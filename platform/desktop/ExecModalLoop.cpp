/*
 * Runs each dialog and menu through its own exec(), blocking until it closes.
 */
#include "platform/desktop/ExecModalLoop.h"

#include <QDialog>
#include <QMenu>

namespace tandrel {

void ExecModalLoop::Run(QDialog& dialog)
{
    dialog.exec();
}

QAction* ExecModalLoop::Run(QMenu& menu, const QPoint& at)
{
    // Returns the chosen action, or null when the menu is dismissed.
    return menu.exec(at);
}

} // namespace tandrel
