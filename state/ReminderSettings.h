#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace tandrel {

// The daily reminder as the preferences file keeps it. The window and the
// timer's `tandrel remind` both read and write it, so that one reminder goes
// out a day whichever of them sends it.
struct ReminderSettings {
    bool on = false;
    QTime time = DefaultReminderTime();
    // The day whose reminder went out; invalid before the first.
    QDate sentOn;
    // When a snoozed reminder is due again; invalid when none is.
    QDateTime snoozedUntil;

    static QTime DefaultReminderTime() { return QTime(9, 0); }
    friend bool operator==(const ReminderSettings&, const ReminderSettings&) = default;
};

// Read afresh from the file each time: another process may have sent today's
// reminder meanwhile. Missing or unreadable keys read as off, 09:00, never
// sent and not snoozed.
ReminderSettings LoadReminderSettings(const QString& preferencesFile);

// Each stores its keys and flushes the file at once; a failed write goes unnoticed.
void StoreReminderChoice(const QString& preferencesFile, bool on, const QTime& time);
// Today's reminder went out: its day, and no snooze left.
void StoreReminderSent(const QString& preferencesFile, const QDate& day);
void StoreReminderSnooze(const QString& preferencesFile, const QDateTime& until);

} // namespace tandrel
