/*
 * Turns stored task values into what the editor shows and back: titles without icons and old
 * marks, the day the due-date picker shows, the characters left for details, and the attachment
 * line.
 */
#include "editor/EditorTexts.h"

#include "list/RowIcons.h"
#include "store/DateTexts.h"
#include "store/NumberText.h"

#include <algorithm>

namespace tandrel {

QString EditorTitle(const QString& storedTitle)
{
    return WithoutSequences(storedTitle, {CriticalIcon, HighIcon, MediumIcon, LowIcon, PrivateGlyph});
}

QString SavedTitle(const QString& shownTitle)
{
    return WithoutSequences(shownTitle, {LowIcon, MediumIcon, NewMarker, CriticalIcon, HighIcon, PrivateGlyph});
}

std::optional<QDate> DueDayShownFor(const QString& storedDueDate)
{
    const QString dueDate = storedDueDate.trimmed();
    const QString pattern = QStringLiteral("yyyy-MM-dd");
    // Both an empty text and NoDueDate give the NoDueDate day, while a text in any other form
    // gives nullopt.
    if (dueDate.isEmpty() || dueDate == NoDueDate)
        return QDate::fromString(NoDueDate, pattern);
    if (const QDate day = QDate::fromString(dueDate, pattern); day.isValid())
        return day;
    return std::nullopt;
}

QString DetailsCounter(qsizetype detailsLength)
{
    // Clamped at 0: a 5,000-character details text shows 0 left, not -904.
    const qint64 left = std::max<qint64>(MaxDetailsLength - detailsLength, 0);
    return QStringLiteral("Details\n(") + GroupedNumber(left) + QStringLiteral(" chars)");
}

QString AttachmentLine(const QString& attachmentFilename)
{
    if (attachmentFilename.isEmpty())
        return QStringLiteral("No file attached");
    return PaperclipIcon + QStringLiteral(" Attachment: ") + attachmentFilename;
}

} // namespace tandrel
