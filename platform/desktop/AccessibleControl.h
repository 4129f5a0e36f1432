#pragma once

#include <QString>

class QWidget;

namespace tandrel {

// What a screen reader says of a control and what its tooltip shows: its name
// ("Search tasks"), then what it does, which is also the tooltip. Buttons that
// show only an icon, drop-downs that would read out only their value, and
// lists that would read out only their rows all need both.
void DescribeControl(QWidget* control, const QString& name, const QString& description);

} // namespace tandrel
