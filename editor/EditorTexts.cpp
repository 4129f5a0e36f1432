#include "editor/EditorTexts.h"

#include "store/NumberText.h"

#include <QStringList>

#include <algorithm>
#include <string_view>

namespace tandrel {

namespace {

QString Characters(std::u32string_view codePoints)
{
    return QString::fromUcs4(codePoints.data(), qsizetype(codePoints.size()));
}

// Icons that can sit in a stored title without being part of it: the editor
// shows and saves the title without them.
const QString DoubleExclamation = Characters(U"\u203C\uFE0F");
const QString HeavyExclamation = Characters(U"\u2757\uFE0F");
const QString RedTriangle = Characters(U"\U0001F53A");
const QString BlueDiamond = Characters(U"\U0001F539");
const QString PrivateGlyph = Characters(U"\U001003A7");
const QString NewMarker = QStringLiteral("[NEW]");

// One after the other: a sequence that only forms once an earlier one is gone
// is kept, so titles come out as they always have.
QString WithoutEvery(QString text, const QStringList& sequences)
{
    for (const QString& sequence : sequences)
        text.remove(sequence);
    return text.trimmed();
}

} // namespace

QString EditorTitle(const QString& storedTitle)
{
    return WithoutEvery(storedTitle, {DoubleExclamation, HeavyExclamation, RedTriangle, BlueDiamond, PrivateGlyph});
}

QString SavedTitle(const QString& shownTitle)
{
    return WithoutEvery(shownTitle,
                        {BlueDiamond, RedTriangle, NewMarker, DoubleExclamation, HeavyExclamation, PrivateGlyph});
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
    return QStringLiteral("📎 Attachment: ") + attachmentFilename;
}

} // namespace tandrel
