#pragma once

#include "app/terminal/TerminalSession.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace tandrel {

// Why a value typed for a task's field cannot be stored: wrong usage (no
// title, no date, no priority word) or over one of the task's limits.
struct FieldProblem {
    ExitStatus status;
    QString text;
};

template <typename Value> using FieldArgument = std::variant<Value, FieldProblem>;

// Puts the value into into; the problem instead when there is no value.
inline std::optional<FieldProblem> TakeField(FieldArgument<QString>&& argument, QString& into)
{
    if (FieldProblem* problem = std::get_if<FieldProblem>(&argument))
        return std::move(*problem);
    into = std::get<QString>(std::move(argument));
    return std::nullopt;
}

// Tells the person what is wrong on standard error; the status command ends with.
ExitStatus ReportFieldProblem(TerminalSession& session, const QString& command, const FieldProblem& problem);

// The title as a save stores it (icons and marks removed, trimmed); at most
// MaxTitleLength characters, and not empty.
FieldArgument<QString> TitleArgument(const QString& typed);

// One of the four priority words, typed in any letter case.
FieldArgument<QString> PriorityArgument(const QString& typed);

// The tags as they are stored, from the values of every --tag (each may hold
// several, separated by commas): at most MaxTagsPerTask of at most MaxTagLength
// characters each; empty ones are left out.
FieldArgument<QString> TagsArgument(const QStringList& typed);

// The due date as it is stored (see DueDateFromArgument).
FieldArgument<QString> DueArgument(const QString& typed, const QDate& today);

} // namespace tandrel
