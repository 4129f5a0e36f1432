/*
 * Reads and writes the daily reminder's four keys in an INI-format preferences file, opening the
 * file anew on every call. The three store functions go through one helper. That helper writes
 * only the keys it is given, removes a key whose value is null, and flushes before returning.
 */
#include "state/ReminderSettings.h"

#include <QSettings>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace tandrel {

namespace {

constexpr char RemindKey[] = "Remind";
constexpr char RemindAtKey[] = "RemindAt";
constexpr char SentOnKey[] = "ReminderSentOn";
constexpr char SnoozedUntilKey[] = "ReminderSnoozedUntil";
// The one format for writing and reading the time; a stored value not in it reads as invalid and
// leaves the default.
const QString TimeFormat = QStringLiteral("HH:mm");

void Store(const QString& preferencesFile, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QSettings store(preferencesFile, QSettings::IniFormat);
    for (const auto& [key, value] : values) {
        // A null QVariant is how a caller clears a key, as StoreReminderSent does with the snooze.
        if (value.isNull())
            store.remove(QLatin1String(key));
        else
            store.setValue(QLatin1String(key), value);
    }
    store.sync();
}

} // namespace

ReminderSettings LoadReminderSettings(const QString& preferencesFile)
{
    const QSettings store(preferencesFile, QSettings::IniFormat);
    ReminderSettings settings;
    // Only a stored 1 turns the reminder on; 2 or a non-number reads as off.
    settings.on = store.value(QLatin1String(RemindKey)).toInt() == 1;
    const QTime time = QTime::fromString(store.value(QLatin1String(RemindAtKey)).toString(), TimeFormat);
    if (time.isValid())
        settings.time = time;
    // An unparsable or missing text gives an invalid QDate, which reads as never sent.
    settings.sentOn = QDate::fromString(store.value(QLatin1String(SentOnKey)).toString(), Qt::ISODate);
    settings.snoozedUntil = QDateTime::fromString(store.value(QLatin1String(SnoozedUntilKey)).toString(), Qt::ISODate);
    return settings;
}

void StoreReminderChoice(const QString& preferencesFile, bool on, const QTime& time)
{
    // The time keeps hours and minutes only: 09:30:45 is stored as "09:30".
    Store(preferencesFile, {{RemindKey, on ? 1 : 0}, {RemindAtKey, time.toString(TimeFormat)}});
}

void StoreReminderSent(const QString& preferencesFile, const QDate& day)
{
    Store(preferencesFile, {{SentOnKey, day.toString(Qt::ISODate)}, {SnoozedUntilKey, QVariant()}});
}

void StoreReminderSnooze(const QString& preferencesFile, const QDateTime& until)
{
    Store(preferencesFile, {{SnoozedUntilKey, until.toString(Qt::ISODate)}});
}

} // namespace tandrel
