#pragma once

class QAction;
class QDialog;
class QMenu;
class QPoint;

namespace tandrel {

// How the program's own dialogs and pop-up menus run modally: on the desktop
// an exec() of the dialog or menu; a test puts a person's scripted actions in
// its place.
class ModalLoop {
public:
    virtual ~ModalLoop() = default;
    // Returns once the dialog has been closed.
    virtual void Run(QDialog& dialog) = 0;
    // Pops the menu up at a point of the screen; the action chosen, or null when it was dismissed.
    virtual QAction* Run(QMenu& menu, const QPoint& at) = 0;
};

} // namespace tandrel
