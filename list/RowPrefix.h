#pragma once

#include "list/RowIcons.h"

#include <QString>
#include <QStringView>

namespace tandrel {

// The icon of a priority word in any letter case; none for other words.
QString PriorityIcon(QStringView priority);

// The icons task list rows begin with, chosen row by row in list order: a
// check mark for a finished task, else a pushpin for the first ten pinned
// tasks of one fill and nothing for later ones, else the icon of the
// priority. The list and today's view both fill rows by this rule.
class RowPrefixes {
public:
    // priorityIcon() is asked only for a task that is neither finished nor pinned.
    template <typename PriorityIconOf> QString Next(bool finished, bool pinned, PriorityIconOf&& priorityIcon)
    {
        if (finished)
            return CheckMarkIcon;
        if (pinned)
            return pushpinsShown_++ < PushpinRowsShown ? PushpinIcon : QString();
        return priorityIcon();
    }

private:
    static constexpr int PushpinRowsShown = 10;
    int pushpinsShown_ = 0;
};

// The row line: the icon and a blank, the title, and the paperclip when the
// task has an attached file, in one piece of memory.
QString RowLine(const QString& icon, QString title, bool attached);

} // namespace tandrel
