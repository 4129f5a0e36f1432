#include "list/RowPrefix.h"

#include "list/RowIcons.h"

namespace tandrel {

namespace {

constexpr int PushpinRowsShown = 10;

QString PriorityIcon(QStringView priority)
{
    if (priority.compare(u"critical", Qt::CaseInsensitive) == 0)
        return CriticalIcon;
    if (priority.compare(u"high", Qt::CaseInsensitive) == 0)
        return HighIcon;
    if (priority.compare(u"medium", Qt::CaseInsensitive) == 0)
        return MediumIcon;
    if (priority.compare(u"low", Qt::CaseInsensitive) == 0)
        return LowIcon;
    return {};
}

} // namespace

QString RowPrefixes::Next(bool finished, bool pinned, QStringView priority)
{
    if (finished)
        return CheckMarkIcon;
    if (pinned)
        return pushpinsShown_++ < PushpinRowsShown ? PushpinIcon : QString();
    return PriorityIcon(priority);
}

QString RowLine(const QString& icon, const QString& title)
{
    return icon.isEmpty() ? title : icon + QLatin1Char(' ') + title;
}

const QString& AttachmentMark()
{
    static const QString mark = QLatin1Char(' ') + PaperclipIcon;
    return mark;
}

} // namespace tandrel
