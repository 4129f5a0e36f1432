/*
 * Runs a dialog through a ModalLoop so that only the program ends it. Escape and the close button
 * only call dismissRequested_, and EndModal is what ends the run.
 */
#include "platform/desktop/ModalDialog.h"

#include "platform/desktop/DisabledWhileOpen.h"
#include "platform/desktop/ModalLoop.h"

namespace tandrel {

ModalDialog::ModalDialog(QWidget* parent, ModalLoop& modalLoop, std::function<void()> dismissRequested)
    : QDialog(parent)
    , modalLoop_(modalLoop)
    , dismissRequested_(std::move(dismissRequested))
{
    setWindowModality(Qt::ApplicationModal);
}

void ModalDialog::RunModal()
{
    // Declared before the loop starts, so the guard lives for the whole run and goes only once Run
    // has returned.
    const DisabledWhileOpen mainWindowDisabled(parentWidget());
    modalLoop_.Run(*this);
}

void ModalDialog::EndModal()
{
    // This is done rather than reject, because reject is overridden to only ask and would never
    // end the dialog.
    done(QDialog::Rejected);
}

void ModalDialog::OmitTitleBarButtons()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// Escape and the close button both arrive here; QDialog would end the dialog.
void ModalDialog::reject()
{
    dismissRequested_();
}

} // namespace tandrel
