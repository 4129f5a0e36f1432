#pragma once

class QDialog;

namespace tandrel {

// How the program's own dialogs run modally: on the desktop an exec() of the
// dialog; a test puts a person's scripted actions in its place.
class ModalLoop {
public:
    virtual ~ModalLoop() = default;
    // Returns once the dialog has been closed.
    virtual void Run(QDialog& dialog) = 0;
};

} // namespace tandrel
