#include "platform/desktop/AccessibleControl.h"

#include <QWidget>

namespace tandrel {

void DescribeControl(QWidget* control, const QString& name, const QString& description)
{
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    control->setToolTip(description);
    // A compound control takes the keyboard through its part, which must say the same.
    if (QWidget* part = control->focusProxy())
        DescribeControl(part, name, description);
}

} // namespace tandrel
