/*
 * Pops up a two-entry menu under the share button through the modal loop and turns the action the
 * loop reports into a ShareChoice; any other result gives None.
 */
#include "platform/desktop/ShareMenu.h"

#include "platform/desktop/ModalLoop.h"

#include <QIcon>
#include <QMenu>
#include <QWidget>

namespace tandrel {

ShareChoice ChooseShareWay(QWidget& button, ModalLoop& loop)
{
    QMenu menu(&button);
    QAction* copy = menu.addAction(QIcon::fromTheme(QStringLiteral("edit-copy")), QStringLiteral("Copy to Clipboard"));
    QAction* mail = menu.addAction(QIcon::fromTheme(QStringLiteral("mail-send")), QStringLiteral("Send by E-mail..."));
    // The menu's top left goes to the button's bottom left corner, in screen coordinates.
    const QAction* chosen = loop.Run(menu, button.mapToGlobal(QPoint(0, button.height())));
    if (chosen == copy)
        return ShareChoice::CopyText;
    if (chosen == mail)
        return ShareChoice::SendByMail;
    return ShareChoice::None;
}

} // namespace tandrel
