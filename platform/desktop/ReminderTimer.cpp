/*
 * Writes and deletes the systemd user units for the daily reminder and the link that enables the
 * timer, all below the user's writable config folder. InstallReminderTimer builds each unit's
 * text, writes it through WriteUnit, then links the timer into timers.target.wants. Any failure on
 * that path ends in RemoveReminderTimer, so no partial install is left behind.
 */
#include "platform/desktop/ReminderTimer.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace tandrel {

namespace {

constexpr char ServiceName[] = "tandrel-remind.service";
constexpr char TimerName[] = "tandrel-remind.timer";

QString UserUnitFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/systemd/user");
}

QString WantsFolder()
{
    return UserUnitFolder() + QStringLiteral("/timers.target.wants");
}

// One word of a command line in a unit: in double quotes with backslash,
// quote and control characters escaped, % doubled so that it is no specifier
// and $ doubled so that it names no variable.
QString QuotedUnitWord(const QString& word)
{
    // Example: /opt/my app/run%2 becomes "/opt/my app/run%%2" with its quotes, one word although
    // it holds a space.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : word) {
        switch (c.unicode()) {
        case '\\':
            quoted += QStringLiteral("\\\\");
            break;
        case '"':
            quoted += QStringLiteral("\\\"");
            break;
        case '\n':
            quoted += QStringLiteral("\\n");
            break;
        case '\r':
            quoted += QStringLiteral("\\r");
            break;
        case '\t':
            quoted += QStringLiteral("\\t");
            break;
        case '%':
            quoted += QStringLiteral("%%");
            break;
        case '$':
            quoted += QStringLiteral("$$");
            break;
        default:
            quoted += c;
        }
    }
    return quoted + QLatin1Char('"');
}

bool WriteUnit(const QString& path, const QByteArray& text)
{
    // Renamed over the old one: the service manager never reads half a unit.
    QSaveFile unit(path);
    if (!unit.open(QIODevice::WriteOnly))
        return false;
    unit.write(text);
    // commit returns false when opening or writing failed, and the file already at path then stays
    // as it was.
    return unit.commit();
}

} // namespace

QString ReminderServicePath()
{
    return UserUnitFolder() + QLatin1Char('/') + QLatin1String(ServiceName);
}

QString ReminderTimerPath()
{
    return UserUnitFolder() + QLatin1Char('/') + QLatin1String(TimerName);
}

QString ReminderTimerLinkPath()
{
    return WantsFolder() + QLatin1Char('/') + QLatin1String(TimerName);
}

QByteArray ReminderServiceText(const QString& executablePath)
{
    return QStringLiteral("[Unit]\n"
                          "Description=Tandrel reminder of the tasks due today and overdue\n"
                          "\n"
                          "[Service]\n"
                          "Type=oneshot\n"
                          "ExecStart=%1 remind\n")
        .arg(QuotedUnitWord(executablePath))
        .toUtf8();
}

QByteArray ReminderTimerText(const QTime& time)
{
    // The HH:mm format drops the seconds of time: 07:05:30 gives OnCalendar=*-*-* 07:05:00.
    return QStringLiteral("[Unit]\n"
                          "Description=Tandrel daily reminder\n"
                          "\n"
                          "[Timer]\n"
                          "OnCalendar=*-*-* %1:00\n"
                          "Persistent=true\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=timers.target\n")
        .arg(time.toString(QStringLiteral("HH:mm")))
        .toUtf8();
}

bool InstallReminderTimer(const QString& executablePath, const QTime& time)
{
    if (executablePath.isEmpty() || !time.isValid())
        return false;
    // Making the wants folder also makes the unit folder above it, and && stops at the first
    // failure, so a unit is written only once the folders exist.
    const bool written = QDir().mkpath(WantsFolder())
        && WriteUnit(ReminderServicePath(), ReminderServiceText(executablePath))
        && WriteUnit(ReminderTimerPath(), ReminderTimerText(time));
    // The link of an earlier install may point anywhere; it is made anew.
    QFile::remove(ReminderTimerLinkPath());
    // The link is tried only after both units are written, so it never points at a timer that
    // failed to be written.
    if (written && QFile::link(ReminderTimerPath(), ReminderTimerLinkPath()))
        return true;
    // Removal also deletes the units of any earlier install, so after a failure no reminder stays
    // enabled.
    RemoveReminderTimer();
    return false;
}

void RemoveReminderTimer()
{
    QFile::remove(ReminderTimerLinkPath());
    // Each remove is tried whatever the others did; a file that does not exist is simply left
    // alone.
    QFile::remove(ReminderTimerPath());
    QFile::remove(ReminderServicePath());
}

} // namespace tandrel
