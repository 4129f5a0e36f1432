#pragma once

#include <QDialog>

#include <functional>

namespace tandrel {

class ModalLoop;

// A modal dialog of the program's own that only the program ends. Escape and
// the window's close button do not end it: they ask through dismissRequested,
// and the program answers with EndModal when it agrees.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    ModalDialog(QWidget* parent, ModalLoop& modalLoop, std::function<void()> dismissRequested);

protected:
    // Shows the dialog over its disabled main window and returns once
    // EndModal has been called.
    void RunModal();
    void EndModal();
    ModalLoop& Loop() const { return modalLoop_; }
    // A title bar without close, minimise or maximise buttons, for a window
    // that only its own buttons end.
    void OmitTitleBarButtons();

    void reject() override;

private:
    ModalLoop& modalLoop_;
    std::function<void()> dismissRequested_;
};

} // namespace tandrel
