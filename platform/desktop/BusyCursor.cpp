/*
 * Pushes a wait cursor on construction and pops it on destruction, so instances nest.
 */
#include "platform/desktop/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace tandrel {

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace tandrel
