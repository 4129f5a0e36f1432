/*
 * Chooses the icon for a priority word and joins the icon, the title and the paperclip into one
 * row line.
 */
#include "list/RowPrefix.h"

namespace tandrel {

namespace {

// The paperclip is placed after a blank.
const QString PaperclipMark = QLatin1Char(' ') + PaperclipIcon;

} // namespace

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

QString RowLine(const QString& icon, QString title, bool attached)
{
    // With nothing to add, the title is returned as it is.
    if (icon.isEmpty() && !attached)
        return title;
    QString line;
    // The blank is counted even without an icon, so one allocation is always enough. For example,
    // icon "X", title "Buy" and attached give "X Buy" plus the paperclip mark.
    line.reserve(icon.size() + 1 + title.size() + (attached ? PaperclipMark.size() : 0));
    if (!icon.isEmpty()) {
        line += icon;
        line += QLatin1Char(' ');
    }
    line += title;
    if (attached)
        line += PaperclipMark;
    return line;
}

} // namespace tandrel
