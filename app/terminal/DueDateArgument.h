#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace tandrel {

// The due date a person typed, as due_date stores it: a day as YYYY-MM-DD,
// "today", "tomorrow", or a weekday by its English name or first three
// letters (the next such day after today); "none" or the empty text for no
// due date. Letter case does not matter. Nothing when the text names no day.
std::optional<QString> DueDateFromArgument(const QString& text, const QDate& today);

} // namespace tandrel
