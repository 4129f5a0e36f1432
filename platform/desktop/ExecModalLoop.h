#pragma once

#include "platform/desktop/ModalLoop.h"

namespace tandrel {

// The desktop's modal loop: the dialog's own exec(), which serves only that
// dialog's window until it is ended, and the menu's own.
class ExecModalLoop : public ModalLoop {
public:
    void Run(QDialog& dialog) override;
    QAction* Run(QMenu& menu, const QPoint& at) override;
};

} // namespace tandrel
