#pragma once

#include "reports/DueSummaryRows.h"
#include "store/Result.h"

#include <QList>
#include <QString>

#include <optional>

namespace tandrel {

class TaskStore;

// The daily reminder's words: "3 tasks due today, 1 overdue" and the first
// titles beneath, the most overdue first.
struct ReminderText {
    QString summary;
    QString body;
    friend bool operator==(const ReminderText&, const ReminderText&) = default;
};

// The reminder for the overdue and due-today rows of the due summary; nothing
// when there are none, as a reminder of nothing would only interrupt.
std::optional<ReminderText> ReminderTextOf(const QList<DueSummaryRow>& rows);

// The same, read from the tasks with today as given.
Result<std::optional<ReminderText>> ReadReminderText(TaskStore& store, const QDate& today);

} // namespace tandrel
