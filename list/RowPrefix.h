#pragma once

#include <QString>
#include <QStringView>

namespace tandrel {

// The icons task list rows begin with, chosen row by row in list order: a
// check mark for a finished task, else a pushpin for the first ten pinned
// tasks of one fill and nothing for later ones, else the icon of the priority
// in any letter case. The list and today's view both fill rows by this rule.
class RowPrefixes {
public:
    QString Next(bool finished, bool pinned, QStringView priority);

private:
    int pushpinsShown_ = 0;
};

// The row line of a title: the icon, a blank and the title, or the title alone.
QString RowLine(const QString& icon, const QString& title);

// What a row's title ends with when its task has an attached file.
const QString& AttachmentMark();

} // namespace tandrel
