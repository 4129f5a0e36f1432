#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace tandrel {

// One task as a line of the command line's list.
struct TaskTableRow {
    qint64 id = 0;
    // Empty for no due date.
    QString due;
    QString priority;
    QString project;
    QString title;
    bool finished = false;
    bool overdue = false;
};

// The columns a text takes in a terminal: two for wide East Asian characters
// and emoji, none for combining marks, one for anything else.
int DisplayWidth(const QString& text);

// The list as a table with a header line, one line per row, each ending in a
// line feed. Within width columns (0: any width) the title column takes what
// the others leave and a text too long for its column ends in "…". With
// colour, terminal escapes mark the header, overdue days, urgent priorities
// and finished tasks.
QString TaskTableText(const QList<TaskTableRow>& rows, int width, bool colour);

} // namespace tandrel
