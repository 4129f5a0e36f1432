#include "editor/EditorTexts.h"

#include "list/RowIcons.h"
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

QString DetailsCounter(qsizetype detailsLength)
{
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
