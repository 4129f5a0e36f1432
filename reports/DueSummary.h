#pragma once

#include "state/MainWindowContext.h"
#include "platform/interfaces/WindowView.h"
#include "reports/DueSummaryRows.h"

#include <QList>
#include <QString>

#include <optional>

namespace tandrel {

// The overdue and upcoming tasks: their summary window, or the notice that
// there are none. Returns once the window or the notice has been closed, with
// the main window active again.
void ShowDueSummary(MainWindowContext& context);

// The text colour of a summary row: overdue red, due today blue, or orange
// under the dark appearance; none for upcoming and unreadable dates.
std::optional<Rgb> DueRowColour(DueClass dueClass, bool darkAppearance);

} // namespace tandrel
