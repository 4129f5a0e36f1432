#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tandrel {

// The number at the start of text: an optional sign and decimal digits, 0
// when there are none ("12abc" reads 12).
qint64 LeadingInteger(const QString& text);

// The number of the next "New Task n" of a project, given the titles of its
// tasks that begin like one: one more than the largest number found, or 1.
qint64 NextNewTaskNumber(const QStringList& titles);

inline const QString NewTaskTitlePrefix = QStringLiteral("New Task");

// "New Task n".
QString NewTaskTitle(qint64 number);

// A title as a copy takes it over: list icons and old marks removed, trimmed.
QString DuplicateBaseTitle(const QString& title);

// The title of the next copy of base, given the titles of every task that
// begins like a copy of it: base + " Copy", or base + " Copy n" from 2 up.
QString CopyTitle(const QString& base, const QStringList& titles);

} // namespace tandrel
