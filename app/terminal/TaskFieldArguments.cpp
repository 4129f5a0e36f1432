/*
 * Turns typed values for a task's fields into their stored form, or into a FieldProblem. Missing
 * or unrecognised values are wrong usage, and values beyond the task's limits are refused. The
 * refused texts end in a line feed and the wrong-usage texts do not, because ReportFieldProblem
 * sends them to different reporters.
 */
#include "app/terminal/TaskFieldArguments.h"

#include "app/terminal/DueDateArgument.h"
#include "app/terminal/TerminalDatabase.h"
#include "editor/EditorTexts.h"
#include "editor/TagTokens.h"
#include "platform/interfaces/EditorView.h"
#include "store/TaskWords.h"

#include <algorithm>

namespace tandrel {

ExitStatus ReportFieldProblem(TerminalSession& session, const QString& command, const FieldProblem& problem)
{
    // WrongUsage gets the command's name for its message. Every other status goes to Refuse with
    // the text alone.
    if (problem.status == ExitStatus::WrongUsage)
        return WrongUsage(session, command, problem.text);
    return Refuse(session, problem.text);
}

FieldArgument<QString> TitleArgument(const QString& typed)
{
    // The length is checked after SavedTitle, so the limit applies to what is stored. A title made
    // only of removed marks ends up empty.
    const QString title = SavedTitle(typed);
    if (title.isEmpty())
        return FieldProblem{ExitStatus::WrongUsage, QStringLiteral("the title is empty")};
    // size() counts UTF-16 code units, so a character outside the Basic Multilingual Plane counts
    // as two.
    if (title.size() > MaxTitleLength)
        return FieldProblem{ExitStatus::Refused,
                            QStringLiteral("A title has at most %1 characters; this one has %2.\n")
                                .arg(MaxTitleLength)
                                .arg(title.size())};
    return title;
}

FieldArgument<QString> PriorityArgument(const QString& typed)
{
    // The typed text is trimmed and compared without regard to letter case. The word returned is
    // the list's own spelling, so " HIGH " is stored the way PriorityWords spells it.
    const auto word = std::find_if(PriorityWords.begin(), PriorityWords.end(), [&typed](const QString& priority) {
        return priority.compare(typed.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (word == PriorityWords.end())
        return FieldProblem{ExitStatus::WrongUsage,
                            QStringLiteral("“%1” is no priority: critical, high, medium or low").arg(typed)};
    return *word;
}

FieldArgument<QString> TagsArgument(const QStringList& typed)
{
    // Each value is split on its own, so "--tag a,b --tag c" gives three tags.
    QStringList tags;
    for (const QString& value : typed)
        tags += TokensFromStoredTags(value);
    // The limit applies to the tags of all values together, not to each --tag separately.
    if (tags.size() > MaxTagsPerTask)
        return FieldProblem{
            ExitStatus::Refused,
            QStringLiteral("A task has at most %1 tags; %2 were given.\n").arg(MaxTagsPerTask).arg(tags.size())};
    for (const QString& tag : tags) {
        if (tag.size() > MaxTagLength)
            return FieldProblem{ExitStatus::Refused,
                                QStringLiteral("A tag has at most %1 characters: “%2” has %3.\n")
                                    .arg(MaxTagLength)
                                    .arg(tag)
                                    .arg(tag.size())};
    }
    // The checked tags are joined back into the single stored text.
    return TagsText(tags);
}

FieldArgument<QString> DueArgument(const QString& typed, const QDate& today)
{
    // Any text that DueDateFromArgument does not accept becomes wrong usage, and the message
    // quotes the typed text.
    if (const std::optional<QString> due = DueDateFromArgument(typed, today))
        return *due;
    return FieldProblem{ExitStatus::WrongUsage,
                        QStringLiteral("“%1” is no date: YYYY-MM-DD, today, tomorrow, a weekday or none").arg(typed)};
}

} // namespace tandrel
