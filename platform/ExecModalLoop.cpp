/*
 * Runs the dialog modally with exec(), returning once it is closed.
 */
#include "platform/ExecModalLoop.h"

#include <QDialog>

namespace tandrel {

void ExecModalLoop::Run(QDialog& dialog)
{
    dialog.exec();
}

} // namespace tandrel
