#include "editor/EditorTexts.h"

#include "list/RowIcons.h"
#include "store/NumberText.h"

#include <algorithm>

namespace tandrel {

namespace {

// A glyph of the private-use planes that older versions put into titles.
const QString PrivateGlyph = QStringLiteral(u"\U001003A7");
const QString NewMarker = QStringLiteral("[NEW]");

} // namespace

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
