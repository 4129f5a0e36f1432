#pragma once

#include <QPointer>

class QWidget;

namespace tandrel {

// Disables a main window's content and menus for as long as it lives, so a
// modal window over it shows plainly that the main window waits. The modal
// window itself, a child of the main window, stays enabled. Once enabled
// again, the control that had the keyboard gets it back, as it would after
// any modal window.
class DisabledWhileOpen {
public:
    explicit DisabledWhileOpen(QWidget* mainWindow);
    ~DisabledWhileOpen();
    DisabledWhileOpen(const DisabledWhileOpen&) = delete;
    DisabledWhileOpen& operator=(const DisabledWhileOpen&) = delete;

private:
    QPointer<QWidget> content_;
    QPointer<QWidget> menus_;
    QPointer<QWidget> focused_;
};

} // namespace tandrel
