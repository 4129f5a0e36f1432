#pragma once

#include <QByteArray>
#include <QString>
#include <QTime>

namespace tandrel {

// The systemd user units that run `tandrel remind` at the reminder time when
// the window does not run: a service and its timer in
// $XDG_CONFIG_HOME/systemd/user, enabled by the timer's link in
// timers.target.wants there, as `systemctl --user enable` would leave them.
// Nothing is run: the user's service manager reads them at its next start.
QString ReminderServicePath();
QString ReminderTimerPath();
QString ReminderTimerLinkPath();

// The service's text, whose ExecStart runs executablePath with the one
// argument "remind". The path is quoted and escaped by systemd's rules, so no
// character of it can add an argument, a specifier or a variable.
QByteArray ReminderServiceText(const QString& executablePath);
// The timer's text: every day at time, and at the next start of the service
// manager when a run was missed meanwhile.
QByteArray ReminderTimerText(const QTime& time);

// Writes both units, replacing older ones, and the link that enables the
// timer. False when executablePath is empty or a file cannot be made; what
// was written of it is taken back.
bool InstallReminderTimer(const QString& executablePath, const QTime& time);

// Deletes the link and both units when they exist.
void RemoveReminderTimer();

} // namespace tandrel
