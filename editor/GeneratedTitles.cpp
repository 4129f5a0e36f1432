#include "editor/GeneratedTitles.h"

#include "editor/EditorTexts.h"
#include "list/RowIcons.h"

#include <algorithm>
#include <limits>

namespace tandrel {

namespace {

const QString CopySuffix = QStringLiteral(" Copy");

// What remains of a generated title once its icons and its fixed words are
// gone: empty for the first of its kind, the number for the others.
QString GeneratedRest(const QString& title, const QStringList& icons, const QString& fixedWords)
{
    QString rest = WithoutSequences(title, icons);
    rest.remove(fixedWords, Qt::CaseSensitive);
    return rest.trimmed();
}

// The next number after one found in a title: past it when it reaches next.
// The largest 64-bit number has no next and is passed over.
qint64 NumberAfter(qint64 found, qint64 next)
{
    return found >= next && found < std::numeric_limits<qint64>::max() ? found + 1 : next;
}

} // namespace

qint64 LeadingInteger(const QString& text)
{
    qsizetype position = 0;
    bool negative = false;
    if (position < text.size() && (text[position] == u'+' || text[position] == u'-')) {
        negative = text[position] == u'-';
        ++position;
    }
    // Digits beyond what 64 bits hold stop at the largest value instead of wrapping.
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; position < text.size() && text[position] >= u'0' && text[position] <= u'9'; ++position) {
        const int digit = text[position].unicode() - u'0';
        value = value > (largest - digit) / 10 ? largest : value * 10 + digit;
    }
    return negative ? -value : value;
}

qint64 NextNewTaskNumber(const QStringList& titles)
{
    qint64 next = 1;
    for (const QString& title : titles) {
        const QString rest = GeneratedRest(title, {MediumIcon, LowIcon}, NewTaskTitlePrefix);
        if (!rest.isEmpty())
            next = NumberAfter(LeadingInteger(rest), next);
    }
    return next;
}

QString NewTaskTitle(qint64 number)
{
    return NewTaskTitlePrefix + u' ' + QString::number(number);
}

QString DuplicateBaseTitle(const QString& title)
{
    return WithoutSequences(SavedTitle(title), {OldCheckMarkIcon});
}

QString CopyTitle(const QString& base, const QStringList& titles)
{
    const QString copy = base + CopySuffix;
    qint64 next = 1;
    for (const QString& title : titles) {
        const QString rest = GeneratedRest(title, {LowIcon, MediumIcon}, copy);
        next = rest.isEmpty() ? std::max<qint64>(next, 2) : NumberAfter(LeadingInteger(rest), next);
    }
    return next >= 2 ? copy + u' ' + QString::number(next) : copy;
}

} // namespace tandrel
