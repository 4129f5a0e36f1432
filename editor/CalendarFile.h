#pragma once

#include "store/Result.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QUuid>

namespace tandrel {

class Platform;

// "Task_" + the title + ".ics": spaces become underscores, and so do "/" and
// NUL, which a file name cannot hold, and the bidirectional controls U+202A to
// U+202E and U+2066 to U+2069, which would disguise it. The prefix keeps it
// from ever being "." or "..".
QString CalendarFileName(const QString& title);

// The one-event iCalendar text for an all-day event on day: lines ending in
// CR LF but the last, the title as typed except that a line break in it is
// written as the text escape "\n", which keeps the event one line per field.
QByteArray CalendarFileContent(const QString& title, const QDate& day, const QDateTime& now, const QUuid& uid);

// The private folder the calendar files go to, under the user's runtime
// folder; made on first use with mode 0700.
QString CalendarFolder();

// Writes content under fileName in folder, replacing a file of that name as
// one step; a link in its place is taken away, never followed, and the folder
// must be the user's own and private. The path written, or the system's
// reason why it was not.
Result<QString> WriteFileInPrivateFolder(const QString& folder, const QString& fileName, const QByteArray& content);

// What a save knows when it may write a calendar file.
struct CalendarRequest {
    // The title field's text as typed, untrimmed.
    QString title;
    // The due-date picker's day; invalid when it holds none.
    QDate day;
    bool pickerEnabled = false;
    bool addToCalendar = false;
};

// The save's last step: with the box ticked, an enabled picker and a day after
// 1970-01-01, writes the file and hands it to the person's calendar
// application; an error box when it cannot be written.
void WriteCalendarFile(Platform& platform, const CalendarRequest& request);

} // namespace tandrel
