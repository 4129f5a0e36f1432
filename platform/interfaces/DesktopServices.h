#pragma once

#include <QString>
#include <QTime>
#include <QtGlobal>

#include <optional>

namespace tandrel {

// The two short sounds the program plays: 11 after a save, 22 for attention.
enum class SystemSound { Saved = 11, Attention = 22 };

// The number the launcher shows on the program's icon: a count, or a share
// done between 0 and 1. The same text is shown in the main window.
struct LauncherBadge {
    QString text;
    std::optional<qint64> count;
    std::optional<double> progress;
    friend bool operator==(const LauncherBadge&, const LauncherBadge&) = default;
};

// What the program hands to the desktop around it: addresses and files to
// open, text to paste elsewhere, sounds, the launcher's badge, the entry
// that starts the program at login and the timer that sends the reminder.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    virtual void PlaySound(SystemSound sound) = 0;

    // Hands a web address to the person's browser (or mail program, for
    // mailto:); false when the desktop has none to take it.
    [[nodiscard]] virtual bool OpenUrl(const QString& url) = 0;
    // Hands a local file to the desktop's application for its type, without
    // writing its name anywhere; false where the desktop has no opener.
    [[nodiscard]] virtual bool OpenFile(const QString& path) = 0;

    virtual void CopyToClipboard(const QString& text) = 0;

    virtual void PublishLauncherBadge(const LauncherBadge& badge) = 0;

    // The entry that starts the program at login, written or deleted. Neither
    // reports a failure; removing a missing entry does nothing.
    virtual void InstallLoginItem() = 0;
    virtual void RemoveLoginItem() = 0;

    // The user timer that sends the daily reminder at time while the program
    // does not run, written (replacing an earlier one) or deleted. Neither
    // reports a failure; removing a missing timer does nothing.
    virtual void InstallReminderTimer(const QTime& time) = 0;
    virtual void RemoveReminderTimer() = 0;
};

} // namespace tandrel
