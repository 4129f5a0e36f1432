/*
 * Gives a control its screen-reader name and description, and shows that description as its
 * tooltip too.
 */
#include "platform/AccessibleControl.h"

#include <QWidget>

namespace tandrel {

void DescribeControl(QWidget* control, const QString& name, const QString& description)
{
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    control->setToolTip(description);
}

} // namespace tandrel
